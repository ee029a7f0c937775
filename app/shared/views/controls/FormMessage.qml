import QtQuick
import Jorvex.Theme

// A form's message, an error or a word of success, under its fields. The room of its first line is kept
// while there is none, so that the button below stays under the pointer as a message comes and goes; only a
// longer message grows the line, by `growth`.
Item {
    id: line

    property alias text: label.text
    property alias color: label.color
    property alias horizontalAlignment: label.horizontalAlignment
    property alias size: label.size
    readonly property real kept: probe.implicitHeight + 8
    readonly property real growth: height - kept

    width: parent.width
    height: Math.max(kept, label.text === "" ? 0 : label.height + 8)
    clip: true
    Behavior on height { NumberAnimation { duration: 180 } }

    // One line in either script, whose height the line keeps.
    Label { id: probe; visible: false; text: "验 Ag"; size: label.size }
    CenteredLabel {
        id: label
        size: Theme.fontNote
        color: Theme.error
        Accessible.role: Accessible.AlertMessage
        Accessible.ignored: !visible || text === ""
        Accessible.name: text
    }
}
