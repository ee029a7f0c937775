import QtQuick
import Jorvex.ChatEmoji
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The emoji and sticker panel. It inserts and sends nothing: its owner decides what a pick means.
Item {
    id: panel

    // Shows a close button in place of the backspace button.
    property bool closable: false

    signal emojiSelected(pickedEmoji emoji)
    signal backspaceRequested
    signal closeRequested

    objectName: "EmojiPicker"
    implicitWidth: 380
    implicitHeight: 360

    EmojiPickerState {
        id: picker
        onPicked: emoji => panel.emojiSelected(emoji)
    }

    Spinner { anchors.centerIn: parent; visible: !picker.loaded }

    Item {
        anchors.fill: parent
        visible: picker.loaded

        IconButton {
            id: store
            x: 6
            y: 3
            iconName: "storefront"
            iconSize: Theme.fontTitleLarge
            iconColor: Theme.secondaryText
            tip: Texts.pick("表情商店", "表情商店", "Emoji Store")
            onClicked: picker.openStore(EmojiPickerState.Store)
        }
        EmojiTabStrip {
            anchors { left: store.right; right: parent.right; leftMargin: Theme.spaceTiny; rightMargin: 44 }
            y: 3
            picker: picker
        }
        Pressable {
            id: search
            anchors { left: parent.left; right: parent.right; margins: Theme.spaceMl }
            y: 44
            height: 30
            radius: Theme.radiusM
            color: EmojiStyle.searchField
            text: Texts.pick("搜索表情商店", "搜尋表情商店", "Search Emoji Store")
            onClicked: picker.openStore(EmojiPickerState.Store)

            Icon { x: 9; y: 7; name: "search"; size: Theme.fontSubtitle; color: Theme.secondaryText }
            Label {
                anchors { fill: parent; leftMargin: 31; rightMargin: mine.width }
                text: search.text
                size: Theme.fontNote
                color: Theme.secondaryText
            }
            TextButton {
                id: mine
                anchors.right: parent.right
                height: parent.height
                text: Texts.pick("我的表情", "我的表情", "My Emoji")
                size: Theme.fontSmall
                onClicked: picker.openStore(EmojiPickerState.MyStickers)
            }
        }
        Divider {
            id: line
            y: search.y + search.height + 8
            width: parent.width
        }
        EmojiGrid {
            anchors { top: line.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
            picker: picker
        }
    }

    IconButton {
        anchors { right: parent.right; rightMargin: Theme.spaceS }
        y: 3
        visible: picker.loaded || panel.closable
        iconName: panel.closable ? "close" : "backspace"
        iconSize: Theme.fontTitleLarge
        iconColor: Theme.secondaryText
        tip: panel.closable ? Texts.get("close") : Texts.get("delete")
        onClicked: panel.closable ? panel.closeRequested() : panel.backspaceRequested()
    }
}
