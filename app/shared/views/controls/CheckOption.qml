import QtQuick
import Jorvex.Theme

// A check box with its label. It shows `selected` and leaves changing it to `onClicked`.
Pressable {
    id: option

    property bool round: false
    property int size: Theme.fontNote
    property color textColor: Theme.secondaryText
    property bool selected: false

    radius: Theme.radiusS
    padding: Theme.spaceXs
    opacity: enabled ? 1 : Theme.disabledOpacity
    accessibleCheckable: true
    accessibleChecked: selected

    contentItem: Row {
        spacing: 5

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            size: option.size + 5
            name: option.round ? (option.selected ? "check_circle" : "radio_button_unchecked")
                               : (option.selected ? "check_box" : "check_box_outline_blank")
            color: option.selected ? Theme.accentText : Theme.faintText
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: option.text
            size: option.size
            color: option.textColor
        }
    }
}
