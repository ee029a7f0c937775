import QtQuick
import Jorvex.ChatEmoji
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The emoji panel over any text field: a pick goes in at the field's caret, the backspace button takes the
// character before it. It closes when the field goes.
Item {
    id: popup

    property Item target

    readonly property rect field: target ? target.mapToItem(popup, 0, 0, target.width, target.height) : Qt.rect(0, 0, 0, 0)

    onTargetChanged: if (!target) Nav.close()

    MouseArea { anchors.fill: parent; onClicked: Nav.close() }

    Rectangle {
        id: card
        objectName: "emojiPanel"
        width: Math.min(popup.width - 20, 380)
        height: Math.min(popup.height - 20, 360)
        x: Math.round(Math.max(10, Math.min(popup.field.x, popup.width - width - 10)))
        y: Math.round(popup.field.y + popup.field.height + height + 10 <= popup.height ? popup.field.y + popup.field.height + 4
                                                                                       : Math.max(10, popup.field.y - height - 4))
        radius: Theme.radiusL
        color: Theme.menu
        border.color: Theme.divider

        Shadow { radius: card.radius }
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

        EmojiPicker {
            anchors { fill: parent; margins: 1 }
            closable: true
            onEmojiSelected: emoji => {
                if (!emoji.isCustom)
                    CaretInsertion.apply(popup.target, emoji.text)
            }
            onBackspaceRequested: CaretInsertion.apply(popup.target, "BACKSPACE")
            onCloseRequested: Nav.close()
        }
    }
}
