import QtQuick
import Jorvex.Theme
import Jorvex.Views

// How an on/off switch looks, and nothing more: a row that is itself the switch shows one, so that a reader
// and the keyboard meet the row alone. `Toggle` is the switch that acts by itself.
Rectangle {
    id: face

    property bool selected: false
    property color activeColor: Theme.accent
    // Laid over the track, as the pointer over a switch that acts tints it.
    property color tint: "transparent"

    implicitWidth: 42
    implicitHeight: 24
    radius: Theme.radiusL
    color: Qt.tint(selected ? activeColor : KitStyle.toggleOff, tint)
    opacity: enabled ? 1 : Theme.disabledOpacity

    Rectangle {
        x: face.selected ? face.width - width - 3 : 3
        y: 3
        width: 18
        height: 18
        radius: 9
        color: Theme.paper
        Behavior on x { NumberAnimation { duration: 120 } }
    }
}
