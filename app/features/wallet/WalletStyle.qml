pragma Singleton
import QtQuick
import Jorvex.Theme

// The wallet's own colours: the money kinds, the payment channels and the notices.
QtObject {
    readonly property color redPacket: "#E64340"
    readonly property color income: "#07C160"
    readonly property color wechat: "#07C160"
    readonly property color alipay: "#1677FF"
    readonly property color failed: "#E5484D"
    readonly property color waiting: "#F59E0B"
    readonly property color closed: Theme.pick("#6B7280", "#8AFFFFFF")
    readonly property color pending: "#D48806"
    readonly property color headerStart: "#343340"
    readonly property color headerEnd: Theme.accent
    readonly property color onHeader: "#DDFFFFFF"
    readonly property color headerLine: "#88FFFFFF"
    readonly property color headerNotice: "#FFE6A8"
    readonly property color warningTile: Theme.pick("#FFF4E5", "#3A2A12")
    readonly property color noticeTile: Theme.pick("#FFF8E1", "#33290A")
    readonly property color pinSheet: Theme.pick("#FFFFFF", "#1C1C1E")
    readonly property color pinAmount: "#6A5ACD"
    readonly property color pinCell: Theme.pick("#FAFAFA", "#0DFFFFFF")
    readonly property color pinCellLine: Theme.pick("#E0E0E0", "#1FFFFFFF")
    // The keys of the PIN dialog: as fields are in the light look, and a step lighter than its dark surface,
    // where a field's darkness would be lost on it.
    readonly property color pinKey: Theme.pick("#EEF0F5", "#2C2C2E")
    readonly property color dotStart: "#667EEA"
    readonly property color dotEnd: "#764BA2"
    readonly property color faded: "#888888"
}
