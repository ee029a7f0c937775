pragma Singleton
import QtQuick

// The colours of the money cards and their sheets.
QtObject {
    // A red packet's card: still to open, finished or claimed by this user, expired.
    readonly property color packetOpen: "#F69B3E"
    readonly property color packetDone: "#FAD0A3"
    readonly property color packetDoneInk: "#805121"
    readonly property color packetExpired: "#E6E6E6"
    readonly property color packetExpiredInk: "#595959"
    // A transfer's card, and its footer strip; grey once expired.
    readonly property color transfer: "#FFA940"
    readonly property color transferFooter: "#E69330"
    readonly property color transferExpired: "#BEBEBE"
    readonly property color transferExpiredFooter: "#9E9E9E"

    readonly property color packet: "#F35543"
    readonly property color packetDeep: "#C9302C"
    readonly property color gold: "#F6CF7A"
    readonly property color goldInk: "#8A4B0F"
    readonly property color accepted: "#07C160"
    readonly property color returned: "#E5484D"
    readonly property color waiting: "#F08A24"
    readonly property color idle: "#8A8A8A"
    readonly property color onCard: "white"
    readonly property color onCardFaint: "#E6FFFFFF"
}
