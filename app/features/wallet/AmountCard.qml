import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The amount as typed on the keypad; a click opens the keypad.
Pressable {
    id: card

    property string label
    property string amount

    width: parent.width
    height: 104
    radius: 12
    color: Theme.card
    objectName: "amountCard"
    text: label

    contentItem: Item {
        Label { x: 16; y: 14; text: card.label; size: Theme.fontNote; color: Theme.secondaryText }
        Row {
            x: 16
            y: 40
            spacing: 6

            Label { anchors.baseline: typed.baseline; text: "¥"; size: Theme.fontDisplay; weight: Font.DemiBold }
            Label {
                id: typed
                text: card.amount === "" ? "0.00" : card.amount
                color: card.amount === "" ? Theme.faintText : Theme.text
                size: 36
                weight: Font.DemiBold
            }
        }
    }
}
