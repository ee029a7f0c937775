pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the screenshot editor.
QtObject {
    readonly property color editorBackground: Theme.pick("#E7E9EC", "#3A3B40")
    readonly property color swatchBorder: Theme.pick("#33000000", "#55FFFFFF")
    // The inks of the markup tools, in the order they are offered.
    readonly property var markupColors: ["#FF3434", "#FF9800", "#4CAF50", "#2196F3", "#000000", "#FFFFFF"]
}
