import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A compact input row: an icon, the text, optional `trailing` items, and a hairline below.
TextField {
    id: field

    width: parent.width
    height: 46
    inset: 2
    fill: "transparent"
    placeholderTextColor: Theme.faintText

    Divider {
        anchors.bottom: parent.bottom
        width: parent.width
        color: field.activeFocus ? Theme.accentText : Theme.outline
    }
}
