import QtQuick
import Jorvex.ChatList
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// A conversation while the inbox is being edited: a click selects it.
Pressable {
    id: row

    required property chatItem chat
    property string typingText
    property bool embedded
    property bool selected
    readonly property bool tight: width < 300
    readonly property int gap: tight ? 6 : 14
    readonly property lastMessageLine line: InboxTexts.lastMessage(chat, Texts.language)

    focusOutset: -2
    implicitHeight: tight ? 66 : 72
    accessibleCheckable: true
    Accessible.ignored: !visible
    Accessible.name: chat.name
    accessibleChecked: selected

    SelectionMark { id: mark; x: row.gap; anchors.verticalCenter: parent.verticalCenter; selected: row.selected }
    AvatarView {
        id: avatar
        anchors { left: mark.right; leftMargin: row.gap; verticalCenter: parent.verticalCenter }
        name: row.chat.name
        avatar: row.chat.avatar
        colorSeed: row.chat.colorSeed
        size: row.tight ? 36 : row.embedded ? 52 : 48
        Accessible.ignored: true
    }
    ColoredNameView {
        id: name
        anchors { left: avatar.right; leftMargin: row.gap; bottom: parent.verticalCenter }
        width: Math.max(0, Math.min(implicitWidth, time.x - x - status.width - 4))
        name: row.chat.name
        nicknameColor: row.chat.nicknameColor
        premiumType: row.chat.premiumType
        size: row.tight ? Theme.fontBodyLarge : Theme.fontSubtitleLarge
        weight: Font.DemiBold
        color: InboxStyle.name
    }
    EmojiStatusBadge {
        id: status
        anchors { left: name.right; leftMargin: Theme.spaceTiny; verticalCenter: name.verticalCenter }
        emoji: row.tight ? "" : row.chat.emojiAvatar
        size: 20
    }
    Label {
        id: time
        anchors { right: parent.right; rightMargin: row.gap; verticalCenter: name.verticalCenter }
        text: InboxTexts.age(row.chat.lastMessageTime, InboxTexts.now, Texts.language)
        size: row.tight ? Theme.fontTiny : Theme.fontBody
        color: InboxStyle.muted
    }
    Label {
        anchors { left: name.left; right: time.right; top: parent.verticalCenter; topMargin: Theme.spaceTiny }
        text: row.typingText || row.line.text
        size: row.tight ? Theme.fontBody : Theme.fontBodyLarge
        color: row.typingText ? Theme.link : row.line.isPlaceholder ? Theme.faintText : InboxStyle.muted
        font.italic: row.typingText !== "" || row.line.isPlaceholder
        maximumLineCount: 1
    }
}
