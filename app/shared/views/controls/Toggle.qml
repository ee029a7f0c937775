import QtQuick
import Jorvex.Theme
import Jorvex.Views

// An on/off switch. It shows `selected` and leaves changing it to `onClicked`.
Pressable {
    id: toggle

    property bool selected: false
    property color activeColor: Theme.accent

    implicitWidth: 42
    implicitHeight: 24
    radius: Theme.radiusL
    color: selected ? activeColor : KitStyle.toggleOff
    opacity: enabled ? 1 : Theme.disabledOpacity
    accessibleCheckable: true
    accessibleChecked: selected

    Rectangle {
        x: toggle.selected ? toggle.width - width - 3 : 3
        y: 3
        width: 18
        height: 18
        radius: 9
        color: Theme.paper
        Behavior on x { NumberAnimation { duration: 120 } }
    }
}
