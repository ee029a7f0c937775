pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the composer: its banners, drafts, tools and the voice recorder.
QtObject {
    readonly property color sendButton: "#087D50"
    readonly property color burnBanner: Theme.pick("#FFF3E8", "#332A1B12")
    readonly property color burnBannerBorder: Theme.pick("#FFC7A7", "#66FF8A50")
    readonly property color burnIcon: "#E65100"
    readonly property color burnNotice: Theme.pick("#9A3412", "#B3FFFFFF")
    readonly property color editAccent: "#E99917"
    readonly property color videoDraftTile: "#303336"
    readonly property color draftRemove: "#DE000000"
    readonly property color captureToggle: "#07B66A"
    readonly property color toolIcon: Theme.pick("#55595C", "#C4C6C8")
    readonly property color recordZone: "#14FFFFFF"
    readonly property color recordPanel: "#F525292B"
    readonly property color recordLevel: "#67E6AC"
    readonly property color recordLevelTrack: "#24FFFFFF"
    readonly property color recordHint: "#B3FFFFFF"
    readonly property color recordCancel: "#BF3C4A"
    readonly property color recordTranscribe: "#237758"
}
