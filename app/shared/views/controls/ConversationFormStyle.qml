pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the forms that edit a conversation's texts. FormField is their input.
QtObject {
    readonly property color surface: Theme.surface
    readonly property color line: Theme.pick("#DCE3DF", "#363B39")
    readonly property color accent: Theme.pick("#196F48", "#7CD8A9")
    readonly property color secondary: Theme.pick("#626C67", "#A5A6AB")
}
