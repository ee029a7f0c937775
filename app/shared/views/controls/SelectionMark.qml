import QtQuick
import Jorvex.Theme

// The round mark of a row that can be chosen: a grey ring, or a white tick on green.
Rectangle {
    id: mark

    property bool selected: false
    property int size: 24

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: Theme.fade(Theme.accent, selected ? 1 : 0)
    border.width: 2
    border.color: selected ? Theme.accent : Theme.faintText
    Behavior on color { ColorAnimation { duration: 200 } }

    Icon { anchors.centerIn: parent; visible: mark.selected; name: "check"; size: mark.size - 8; color: Theme.onFill }
}
