pragma Singleton
import QtQuick

// The colour that the toolkit's drawn file dialog needs beyond the theme's: the veil behind it.
QtObject {
    readonly property color shadow: "#000000"
}
