pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of system announcements.
QtObject {
    readonly property color bannerInk: Theme.pick("#1565C0", "#BBDEFB")
    readonly property color bannerStrip: Theme.pick("#E8F2FE", "#16304F")
    readonly property color card: Theme.pick("#FFFFFF", "#1B1D21")
    readonly property color cardText: Theme.pick("#555555", "#C4C6C8")
}
