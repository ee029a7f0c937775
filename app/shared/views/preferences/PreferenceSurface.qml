pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of every settings page.
QtObject {
    readonly property color ink: Theme.pick("#26282B", "#FFFFFF")
    readonly property color muted: Theme.pick("#707478", "#99FFFFFF")
    readonly property color canvas: Theme.pick("#F4F5F6", "#16181B")
    readonly property color paper: Theme.pick("#FFFFFF", "#202226")
    readonly property color line: Theme.pick("#EEEEEE", "#1FFFFFFF")
}
