import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A button of the composer's toolbar.
IconButton {
    implicitWidth: 38
    radius: 6
    iconSize: 21
    iconColor: Theme.pick("#55595C", "#C4C6C8")
}
