pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the media viewers, which lie on black whatever the theme.
QtObject {
    readonly property color videoPlaceholder: "#303236"
    readonly property color picturePlaceholder: "#92969A"
    readonly property color placeholderIcon: "#B3FFFFFF"
    readonly property color progressTrack: "#40FFFFFF"
    readonly property color roomActionHovered: "#E6344259"
    readonly property color roomAction: "#BF222D3E"
    readonly property color seekTrack: "#61FFFFFF"
    readonly property color controlsShadeTop: "#80000000"
    readonly property color controlsShadeBottom: "#B3000000"
    readonly property color failureShade: "#8A000000"
}
