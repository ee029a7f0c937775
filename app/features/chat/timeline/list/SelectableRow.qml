import QtQuick
import Jorvex.Theme
import Jorvex.Views

// Lies under a bubble while messages are being picked, and takes its clicks.
Pressable {
    id: row

    property bool selected: false

    objectName: "pick"
    color: selected ? Theme.fade(Theme.accent, Theme.dark ? 0.15 : 0.1) : "transparent"
    Accessible.role: Accessible.CheckBox
    Accessible.checked: selected

    Rectangle {
        x: 12
        y: 18
        width: 24
        height: 24
        radius: 12
        color: Theme.fade(Theme.accent, row.selected ? 1 : 0)
        border.width: 2
        border.color: row.selected ? Theme.accent : Theme.pick("#42000000", "#61FFFFFF")

        Behavior on color { ColorAnimation { duration: 200 } }

        Icon { anchors.centerIn: parent; visible: row.selected; name: "check"; size: 16; color: "white" }
    }
}
