import QtQuick
import Jorvex.BubbleFrame
import Jorvex.I18n
import Jorvex.Messages
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// The card of a person or of a group.
CardBubble {
    id: card

    readonly property messageItem message: bubble.message
    readonly property bool isGroup: message.contactUserId.startsWith("group:")

    objectName: "contactCard"
    implicitWidth: Math.min(bubble.maxWidth, 260)
    implicitHeight: 102
    text: message.contactName || Texts.get("user")

    AvatarView { x: 12; y: 12; size: 48; name: card.text; avatar: card.message.contactAvatar; colorSeed: card.message.contactUserId }
    ColoredNameView {
        id: name
        x: 72
        y: username.visible ? 14 : 24
        width: Math.min(implicitWidth, card.width - x - 34 - status.width)
        height: 24
        name: card.text
        nicknameColor: card.message.contactNicknameColor
        size: Theme.fontSubtitle
        weight: Font.DemiBold
        color: card.bubble.ink
    }
    EmojiStatusBadge { id: status; x: name.x + name.width + 4; y: name.y + 3; size: 18; emoji: card.message.contactEmojiAvatar }
    Label {
        id: username
        x: 72
        y: 39
        width: card.width - x - 32
        visible: card.message.contactUsername !== ""
        text: "@" + card.message.contactUsername
        size: Theme.fontNote
        color: Theme.fade(card.bubble.ink, 0.6)
        maximumLineCount: 1
    }
    Icon { x: card.width - 28; y: 26; name: "chevron_right"; size: Theme.fontTitleLarge; color: Theme.fade(card.bubble.ink, 0.4) }
    Divider { y: 72; width: card.width; color: Theme.fade(card.bubble.ink, 0.1) }
    Icon { x: 12; y: 80; name: card.isGroup ? "group" : "contact_page"; size: Theme.fontBody; color: kind.color }
    Label {
        id: kind
        x: 30
        y: 73
        height: 28
        text: card.isGroup ? Texts.get("group_card") : Texts.get("contact_card")
        size: Theme.fontSmall
        color: Theme.fade(card.bubble.ink, 0.5)
    }
    MessageMeta { bubble: card.bubble; x: card.width - width - 12; y: 79; size: Theme.fontCaption }
}
