pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours that the inbox's rows share.
QtObject {
    readonly property color plain: Theme.pick("#FFFFFF", "#1A2029")
    readonly property color pinned: Theme.pick("#E8F0EC", "#2C3832")
    readonly property color selected: Theme.pick("#DCECE4", "#39443F")
    readonly property color selectedAndPinned: Theme.pick("#CCE2D7", "#3B5146")
    readonly property color name: Theme.pick("#1B1D1F", "#F2F4F7")
    readonly property color muted: Theme.pick("#888888", "#B0B8C7")
    readonly property color line: Theme.pick("#12000000", "#12FFFFFF")
    readonly property color field: Theme.pick("#F1F3F4", "#262D38")
    readonly property color unread: "#EF4046"

    function rowColor(isSelected: bool, isPinned: bool): color {
        return isSelected ? (isPinned ? selectedAndPinned : selected) : isPinned ? pinned : plain;
    }
}
