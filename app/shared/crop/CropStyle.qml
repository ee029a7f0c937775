pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the cropping pages.
QtObject {
    readonly property color doneText: "#4CC38A"
    readonly property color confirmButton: "#196F48"
    readonly property color hintIcon: "#B3FFFFFF"
    readonly property color mask: "#B3000000"
}
