pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the bubbles' own contents: burning messages, reactions, countdowns, locations.
QtObject {
    readonly property color burnBadge: Theme.pick("#FFF3E8", "#2A1B12")
    readonly property color burnBadgeBorder: Theme.pick("#FFC7A7", "#66FF8A50")
    readonly property color burnIcon: "#FF7A00"
    readonly property color burnCountdown: Theme.pick("#9A3412", "#B3FFFFFF")
    readonly property color reactionChip: Theme.pick("#0D000000", "#1AFFFFFF")
    readonly property color reactionChipBorder: Theme.pick("#14000000", "#1AFFFFFF")
    readonly property color reactionCount: Theme.pick("#8A000000", "#B3FFFFFF")
    readonly property color countdownTrack: "#2EFFFFFF"
    readonly property color locationPanel: "#0D000000"
    readonly property color locationLabelShade: "#75000000"
    readonly property color footerMetaOnDark: "#99FFFFFF"
    readonly property color footerMeta: "#888888"
    // A countdown card's two ends of the gradient, then its accent, by its colour and once it has ended.
    readonly property var countdownGreen: ["#087658", "#064336", "#BAFFDC"]
    readonly property var countdownBlue: ["#255AA1", "#122E64", "#D3EFFF"]
    readonly property var countdownRed: ["#B91D27", "#650D1A", "#FFDC82"]
    readonly property var countdownEnded: ["#50555D", "#35383E", "#B3FFFFFF"]
}
