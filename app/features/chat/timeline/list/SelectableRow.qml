import QtQuick
import Jorvex.Theme
import Jorvex.Views

// Lies under a bubble while messages are being picked, and takes its clicks.
Pressable {
    id: row

    property bool selected: false

    objectName: "pick"
    color: selected ? Theme.fade(Theme.accent, Theme.dark ? 0.15 : 0.1) : "transparent"
    accessibleCheckable: true
    Accessible.ignored: !visible
    accessibleChecked: selected

    SelectionMark { x: 12; y: 18; selected: row.selected }
}
