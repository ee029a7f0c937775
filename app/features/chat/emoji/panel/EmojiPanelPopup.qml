import QtQuick
import Jorvex.ChatEmoji
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The emoji panel over any text field: a pick goes in at the field's caret, the backspace button takes the
// character before it. It closes when the field goes. Opened with "picks" instead, it stands in the middle
// under its title and closes with what is picked: {"emoji": text}, {"custom": true}, or {"emoji": ""} for
// "Clear", which it offers while there is a "current" choice.
Item {
    id: popup

    property Item target
    property bool picks: false
    property string title
    property string current

    readonly property rect field: target ? target.mapToItem(popup, 0, 0, target.width, target.height) : Qt.rect(0, 0, 0, 0)

    onTargetChanged: if (!target) Nav.close()

    MouseArea { anchors.fill: parent; onClicked: Nav.close() }

    Rectangle {
        id: card
        objectName: "emojiPanel"
        width: Math.min(popup.width - 20, 380)
        height: Math.min(popup.height - 20, 360 + header.height)
        x: Math.round(popup.picks ? (popup.width - width) / 2 : Math.max(10, Math.min(popup.field.x, popup.width - width - 10)))
        y: Math.round(popup.picks ? (popup.height - height) / 2
                                  : popup.field.y + popup.field.height + height + 10 <= popup.height ? popup.field.y + popup.field.height + 4
                                                                                                      : Math.max(10, popup.field.y - height - 4))
        radius: Theme.radiusL
        color: Theme.menu
        border.color: Theme.divider

        Shadow { radius: card.radius }
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

        Item {
            id: header
            objectName: "emojiPanelHeader"
            width: parent.width
            height: popup.title ? 48 : 0
            visible: popup.title !== ""

            IconButton {
                id: dismiss
                anchors.verticalCenter: parent.verticalCenter
                iconName: "close"
                tip: Texts.get("cancel")
                onClicked: Nav.close()
            }
            Label {
                anchors { left: dismiss.right; right: clear.left; verticalCenter: parent.verticalCenter }
                horizontalAlignment: Text.AlignHCenter
                text: popup.title
                size: Theme.fontSubtitle
                weight: Font.DemiBold
            }
            TextButton {
                id: clear
                anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                width: Math.max(implicitWidth, dismiss.width - Theme.spaceS)
                visible: popup.current !== ""
                text: Texts.get("clear")
                onClicked: Nav.close({ emoji: "" })
            }
        }
        EmojiPicker {
            anchors { fill: parent; margins: 1; topMargin: header.height + 1 }
            closable: !popup.picks
            onEmojiSelected: emoji => {
                if (popup.picks)
                    Nav.close(emoji.isCustom ? { custom: true } : { emoji: emoji.text })
                else if (!emoji.isCustom)
                    CaretInsertion.apply(popup.target, emoji.text)
            }
            onBackspaceRequested: if (!popup.picks) CaretInsertion.apply(popup.target, "BACKSPACE")
            onCloseRequested: Nav.close()
        }
    }
}
