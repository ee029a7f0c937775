pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the contacts pages.
QtObject {
    readonly property color pane: Theme.pick("#F7F8F9", "#101216")
    readonly property color selectedRow: Theme.pick("#DCEBE3", "#323A37")
    readonly property color online: "#2BD17E"
    readonly property color indexMark: "#07C160"
    readonly property color onMark: "#FFFFFF"
    readonly property color title: Theme.pick("#222222", "#F5F7FA")
    readonly property color hubBar: Theme.pick("#EDEEF0", "#17191C")
    readonly property color tabSelected: Theme.pick("#007952", "#69E6B7")
    readonly property color tabIdle: Theme.pick("#9499A4", "#D1D7E1")
    readonly property color badge: "#FA5151"
}
