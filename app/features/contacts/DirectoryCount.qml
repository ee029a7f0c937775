import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A count line: the text centred between two short dividers.
Item {
    id: line

    property alias text: label.text

    implicitHeight: Math.max(30, label.implicitHeight + 12)

    Divider {
        anchors { right: label.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
        width: Math.max(0, Math.min(46, label.x - 14 - Theme.spaceL))
    }
    Label {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, line.width - 2 * (14 + Theme.spaceL))
        horizontalAlignment: Text.AlignHCenter
        size: Theme.fontNote
        color: Theme.secondaryText
        elide: Text.ElideRight
    }
    Divider {
        anchors { left: label.right; leftMargin: 14; verticalCenter: parent.verticalCenter }
        width: Math.max(0, Math.min(46, line.width - label.x - label.width - 14 - Theme.spaceL))
    }
}
