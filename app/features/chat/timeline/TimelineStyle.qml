pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the timeline's menus and selection bar.
QtObject {
    readonly property color menuBorder: "#14000000"
    readonly property color selectionBar: Theme.pick("#D9FFFFFF", "#D9000000")
}
