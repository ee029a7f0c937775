pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of a group's pages beyond those of a profile.
QtObject {
    readonly property color online: "#2BD17E"
    readonly property color muted: "#EA5B57"
    readonly property color owner: "#309765"
    readonly property color ownerTint: Theme.fade(owner, 0.12)
    readonly property color admin: "#34C77B"
    readonly property color adminTint: Theme.fade(online, 0.14)
    readonly property color tool: "#309765"
    readonly property color qrPage: "#4A8DF3"
    readonly property color qrInk: "#1F2329"
    readonly property color qrCaption: "#8A94A6"
}
