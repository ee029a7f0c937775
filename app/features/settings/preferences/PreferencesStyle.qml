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
    readonly property color personalCanvas: Theme.pick("#F4F5F6", "#1C1C1E")
    readonly property color personalCard: Theme.pick("#FFFFFF", "#2C2C2E")
    readonly property color personalLine: Theme.pick("#0D000000", "#1AFFFFFF")
    readonly property color personalCaption: Theme.pick("#8A000000", "#8AFFFFFF")
    readonly property color personalHint: Theme.pick("#73000000", "#8AFFFFFF")
    readonly property color swatchChosen: Theme.pick("#DE000000", "#FFFFFF")
    readonly property color avatarShadow: "#33000000"
    readonly property color mutedTint: "#1A9E9E9E"
    readonly property color stickerCard: Theme.pick("#FFFFFF", "#1C1C1E")
    readonly property color images: "#2196F3"
    readonly property color videos: "#4CAF50"
    readonly property color files: "#FF9800"
    readonly property color cache: "#9E9E9E"
    readonly property color track: Theme.pick("#0F000000", "#1AFFFFFF")
}
