pragma Singleton
import QtQuick

// The colours that the toolkit's drawn file dialog needs beyond the theme's. Its folder bar stays white in any
// palette and draws its names in the buttons' colour, so its buttons keep the light look in the dark too.
QtObject {
    readonly property color button: "#EEF0F5"
    readonly property color buttonText: "#333333"
    readonly property color onAccent: "#FFFFFF"
    readonly property color shadow: "#000000"
}
