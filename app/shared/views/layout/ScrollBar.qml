import QtQuick
import QtQuick.Templates as T
import Jorvex.Theme

// A thin bar over the right edge of a list. It shows while the list moves or the pointer is over it, and
// otherwise keeps out of the way of the badges and times at the ends of the rows, unless its policy is to
// show always.
T.ScrollBar {
    id: bar

    readonly property bool wanted: policy === T.ScrollBar.AlwaysOn || active || hovered || pressed || stirred.running

    implicitWidth: 10
    implicitHeight: 10
    padding: Theme.spaceTiny
    minimumSize: Math.min(0.5, 28 / Math.max(1, vertical ? height : width))
    visible: size > 0 && size < 0.999
    hoverEnabled: true
    Accessible.ignored: !visible
    // A wheel may move the list without its counting as moving: the bar shows for a moment then too.
    onPositionChanged: stirred.restart()

    Timer { id: stirred; interval: 800 }

    contentItem: Item {
        implicitWidth: 6
        implicitHeight: 6

        Rectangle {
            objectName: "scrollThumb"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: bar.vertical ? (bar.hovered || bar.pressed ? parent.width : 4) : parent.width
            height: bar.vertical ? parent.height : (bar.hovered || bar.pressed ? parent.height : 4)
            radius: 3
            color: Theme.secondaryText
            opacity: !bar.wanted ? 0 : bar.pressed ? 0.8 : bar.hovered ? 0.6 : 0.35
            Behavior on opacity { enabled: Theme.awake; NumberAnimation { duration: 250 } }
        }
    }
}
