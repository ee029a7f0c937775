pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the preference pages that no other area shares.
QtObject {
    readonly property color swatchBorder: "#4D9E9E9E"
    readonly property color tileBorder: "#269E9E9E"
    readonly property color sampleAvatar: "#118674"
    readonly property color fixedNote: Theme.pick("#787878", "#8A8A8A")
    readonly property color optionButton: Theme.pick("#F5F5F5", "#141417")
    readonly property color optionLabel: Theme.pick("#333333", "#FFFFFF")
    readonly property color bubbleTile: Theme.pick("#FFFFFF", "#141417")
    readonly property color bubbleText: "#DE000000"
    readonly property color bubbleShadow: "#0D000000"
    readonly property color previewShadow: "#1A000000"
    readonly property color accentTint: "#1A238659"
    readonly property color accentGlow: "#4D238659"
}
