pragma Singleton
import QtQuick
import Jorvex.Theme

// The inks of text on a bubble, which follow the bubble's own lightness rather than the theme.
QtObject {
    readonly property color lightInk: "#333333"
    readonly property color metaOnDark: "#99FFFFFF"
    readonly property color outgoingMeta: "#5D9B5D"
    readonly property color incomingMeta: "#888888"
    readonly property color linkOnLight: "#1673C8"
    readonly property color linkOnDark: "#9ED2FF"
    readonly property color selectionOnDark: "#59FFFFFF"
    readonly property color readTick: "#4FAE4E"
}
