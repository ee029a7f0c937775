pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the splash screen.
QtObject {
    readonly property color imageBackground: Theme.pick("#FFFFFF", "#000000")
}
