pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the discover tab.
QtObject {
    readonly property color pane: Theme.pick("#F7F8F9", "#101216")
    readonly property color card: Theme.pick("#FFFFFF", "#1A1D21")
    readonly property color title: Theme.pick("#222222", "#F5F7FA")
}
