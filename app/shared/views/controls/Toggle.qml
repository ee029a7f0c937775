import QtQuick
import Jorvex.Theme
import Jorvex.Views

// An on/off switch. It shows `selected` and leaves changing it to `onClicked`. A row that is the switch shows
// a `SwitchFace` instead.
Pressable {
    id: toggle

    property bool selected: false
    property color activeColor: Theme.accent

    implicitWidth: 42
    implicitHeight: 24
    radius: Theme.radiusL
    accessibleCheckable: true
    accessibleChecked: selected

    background: SwitchFace {
        selected: toggle.selected
        activeColor: toggle.activeColor
        tint: !toggle.enabled ? "transparent" : toggle.down ? Theme.pressed : toggle.hovered ? Theme.hover : "transparent"
    }
}
