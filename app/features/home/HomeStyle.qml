pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the home shell: the rail and the panes.
QtObject {
    readonly property color rail: Theme.pick("#EEF1F0", "#14181D")
    readonly property color railInk: Theme.pick("#666C69", "#9BA1A6")
    readonly property color pane: Theme.pick("#F7F8F9", "#101216")
}
