pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours that the kit's own views use and no area shares.
QtObject {
    readonly property color tip: "#F03A3C40"
    // The keyboard focus: near black on the light look and white on the dark, apart from the accent's fills.
    readonly property color focusRing: Theme.pick("#1B1D1F", "#FFFFFF")
    readonly property color toggleOff: Theme.pick("#CDD1D4", "#46494D")
    readonly property color infoRowIcon: "#A6ABBA"
    readonly property color barForeground: Theme.pick("#282A2B", "#FFFFFF")
    readonly property color bar: Theme.pick("#F4F5F6", "#191B1E")
    readonly property color mediaClose: "#66000000"
    readonly property color inverseBar: "#343340"
    readonly property color switchOn: "#00BF8E"
    readonly property color checkMark: "#078653"
    readonly property color menuBorder: Theme.pick("#14000000", "#24FFFFFF")
    readonly property color menuDivider: Theme.pick("#E9E9E9", "#38383C")
    readonly property color promptMessage: Theme.pick("#555555", "#C4C6C8")
    readonly property color skeletonShine: Theme.pick("#F5F5F5", "#616161")
    readonly property color snackInfo: "#2196F3"
    readonly property color snackPlain: Theme.pick("#121214", "#303035")
    readonly property color emptyMessage: Theme.pick("#96999C", "#74777A")
    readonly property color videoCoverTop: "#8598AE"
    readonly property color videoCoverBottom: "#52677E"
    readonly property color videoCoverIcon: "#B3FFFFFF"
}
