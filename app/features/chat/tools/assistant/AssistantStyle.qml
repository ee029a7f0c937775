pragma Singleton
import QtQuick
import Jorvex.Theme

// The file assistant's colours: every item is the user's own message.
QtObject {
    readonly property color noteBubble: Theme.pick("#95EC69", "#246248")
    readonly property color noteText: Theme.pick("#191919", "#FFFFFF")
    readonly property color mediaBubble: Theme.pick("#FFFFFF", "#292929")
    readonly property color pdfTile: "#D34C45"
    readonly property color documentTile: "#367AC8"
    readonly property color folderTile: "#07C160"
    readonly property color saveBadge: "#8C000000"
}
