pragma Singleton
import QtQuick

// The colours of the money cards and their sheets.
QtObject {
    readonly property color packet: "#F35543"
    readonly property color packetClosed: "#E38B76"
    readonly property color packetDeep: "#C9302C"
    readonly property color gold: "#F6CF7A"
    readonly property color goldInk: "#8A4B0F"
    readonly property color transfer: "#F79C33"
    readonly property color transferClosed: "#E0A461"
    readonly property color accepted: "#07C160"
    readonly property color returned: "#E5484D"
    readonly property color waiting: "#F08A24"
    readonly property color idle: "#8A8A8A"
    readonly property color onCard: "white"
    readonly property color onCardFaint: "#E6FFFFFF"
    readonly property color footer: "#1A000000"
}
