pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the sticker store.
QtObject {
    readonly property color tabIndicator: "#00CC94"
    readonly property color sheet: Theme.pick("#FFFFFF", "#25282B")
    readonly property color handle: Theme.pick("#D0D3D6", "#4A4E52")
    readonly property color dropLine: tabIndicator
}
