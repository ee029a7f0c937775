pragma Singleton
import QtQuick
import Jorvex.Theme

// The meeting page's own colours: a dark slate overview in either theme, and the pills of roles and states.
QtObject {
    readonly property color overview: "#1E293B"
    readonly property color overviewText: "#FFFFFF"
    readonly property color overviewDim: "#CBD5E1"
    readonly property color chip: "#334155"
    readonly property color statusText: Theme.pick("#167A3E", "#B7F5CF")
    readonly property color statusFill: Theme.pick("#E3F7EA", "#141A17")
    readonly property color hostText: "#9A5200"
    readonly property color hostFill: "#FFF4E5"
    readonly property color memberText: "#475569"
    readonly property color memberFill: "#F1F5F9"
    readonly property color end: "#E03131"
    readonly property color tile: "#0F172A"
    readonly property color emptyTile: "#1E293B"
    readonly property color tileIcon: "#64748B"
    readonly property color linked: "#12B886"
    readonly property color unlinked: "#7D8FB3"
    readonly property color noticeText: Theme.pick("#8A5300", "#FFD8A8")
    readonly property color noticeFill: Theme.pick("#FFF4E0", "#2B2113")
    readonly property color restrictedText: Theme.pick("#C92A2A", "#FFC9C9")
    readonly property color restrictedFill: Theme.pick("#FFF0F0", "#2C1517")
    readonly property color dotIdle: Theme.pick("#CED4DA", "#495057")
    readonly property color caption: "#99000000"
    readonly property color pillBorder: "#33FFFFFF"
    readonly property color pillShadow: "#66000000"
    readonly property color pillFrom: "#34D399"
    readonly property color pillTo: "#059669"
    readonly property color pillLeave: "#E53935"
}
