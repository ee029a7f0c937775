pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of a conversation's bars, banners and toasts.
QtObject {
    readonly property color joinWaiting: Theme.pick("#E07B00", "#FFA726")
    readonly property color joinUnavailable: Theme.pick("#757575", "#9E9E9E")
    readonly property color joinBar: Theme.pick("#FFFFFF", "#000000")
    readonly property color announcementBar: Theme.pick("#FFF3E0", "#F2E65100")
    readonly property color announcementLine: Theme.pick("#FFCC80", "#F57C00")
    readonly property color announcementIcon: Theme.pick("#E65100", "#FFE0B2")
    readonly property color announcementText: Theme.pick("#DE000000", "#F2FFFFFF")
    readonly property color announcementSheetIcon: Theme.pick("#E65100", "#FFA726")
    readonly property color pinnedStrip: Theme.pick("#E6F4EC", "#12261C")
    readonly property color pinnedStripLine: Theme.pick("#D3E8DC", "#1E3A2B")
    readonly property color online: "#34C77B"
    readonly property color meetingGreen: "#1E9E66"
    readonly property color meetingBanner: Theme.pick("#E9FFF3", "#F21F4033")
    readonly property color meetingDivider: Theme.pick("#BDE9D0", "#285F49")
    readonly property color toast: Theme.pick("#FFFFFF", "#232327")
    readonly property color toastShadow: "#26000000"
    readonly property color toastDot: "#4FAE4E"
    readonly property color toastRefusalDot: "#E53935"
    readonly property color searchField: Theme.pick("#FFFFFF", "#1A1A1A")
}
