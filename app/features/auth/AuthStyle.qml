pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the sign-in screens' own surfaces.
QtObject {
    readonly property color qrFrame: Theme.pick("#F7F8F9", "#1B1C1F")
    readonly property color qrPlaceholderIcon: "#D5D9D7"
    readonly property color desktopBackground: Theme.pick("#F4F5F6", "#0E0F10")
}
