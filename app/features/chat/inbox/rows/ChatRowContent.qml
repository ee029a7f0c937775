import QtQuick
import Jorvex.ChatList
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// The avatar and the two lines of a conversation's row. A mark is created only where it shows.
Item {
    id: content

    required property chatItem chat
    property string typingText
    property bool isDesktop
    property bool isOfficial
    readonly property bool compact: isDesktop && width < 190
    readonly property bool isGroup: chat.type === "group"
    readonly property color quiet: isDesktop ? InboxStyle.muted : InboxStyle.mobileMuted

    AvatarView {
        id: avatar
        anchors.verticalCenter: parent.verticalCenter
        name: content.chat.name
        avatar: content.chat.avatar
        colorSeed: content.chat.colorSeed
        size: content.isDesktop ? 36 : 48
        premiumType: content.chat.premiumType
        Accessible.ignored: true

        Loader {
            anchors { right: parent.right; rightMargin: -6; top: parent.top; topMargin: -6 }
            active: !content.isDesktop && content.chat.unreadCount > 0
            sourceComponent: CountBadge {
                count: content.chat.unreadCount
                size: 17
                color: content.chat.isMuted ? InboxStyle.mutedBadge : InboxStyle.unreadBadge
                border.color: InboxStyle.plain
            }
        }
    }
    Item {
        id: titleLine
        x: avatar.width + (content.isDesktop ? 6 : 12)
        y: content.height / 2 - height - 1
        width: content.width - x
        height: 22

        ColoredNameView {
            id: name
            objectName: "chatName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, time.x - marks.width - 5))
            name: content.chat.name
            nicknameColor: content.chat.nicknameColor
            premiumType: content.chat.premiumType
            size: content.isDesktop ? Theme.fontBodyLarge : Theme.fontSubtitle
            weight: content.isDesktop ? Font.Medium : Font.Normal
            color: InboxStyle.name
        }
        Row {
            id: marks
            x: name.width + (content.isDesktop ? 2 : 6)
            height: titleLine.height
            spacing: content.isDesktop ? 2 : 4

            RowMark {
                active: !content.compact && content.chat.emojiAvatar !== ""
                sourceComponent: EmojiStatusBadge { emoji: content.chat.emojiAvatar; size: 18 }
            }
            RowMark { active: content.isOfficial; sourceComponent: OfficialBadge {} }
            RowMark { active: content.chat.type !== "private"; sourceComponent: content.isDesktop ? kindIcon : kindChip }
            RowMark {
                active: content.chat.hasPendingRequest
                sourceComponent: Rectangle {
                    width: 12
                    height: 12
                    radius: Theme.radiusS
                    color: InboxStyle.alertHalo

                    Rectangle { x: 2; y: 2; width: 8; height: 8; radius: Theme.radiusXs; color: InboxStyle.alertDot }
                }
            }
            RowMark {
                active: !content.isDesktop && content.chat.isMuted
                sourceComponent: Icon { name: "volume_off"; size: Theme.fontSubtitle; color: content.quiet }
            }
        }
        Label {
            id: time
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: content.compact ? "" : InboxTexts.dateLabel(content.chat.lastMessageTime, InboxTexts.now, Texts.language)
            size: Theme.fontSmall
            color: content.quiet
        }
    }
    LastMessageView {
        x: titleLine.x
        y: content.height / 2 + 2
        width: flags.x - x - (flags.width > 0 ? 4 : 0)
        chat: content.chat
        typingText: content.typingText
        fadesPlaceholder: content.isDesktop
        color: content.quiet
    }
    Row {
        id: flags
        anchors.right: parent.right
        y: content.height / 2 + 2
        height: 20
        spacing: 3

        RowMark {
            active: content.isDesktop && content.chat.isMuted
            sourceComponent: Icon { objectName: "muted"; name: "notifications_off"; size: Theme.fontBodyLarge; color: content.quiet }
        }
        RowMark {
            active: content.isDesktop && content.chat.unreadCount > 0
            sourceComponent: CountBadge {
                objectName: "desktop-unread-count"
                count: content.chat.unreadCount
                size: 20
                color: content.chat.isMuted ? InboxStyle.mutedUnread : InboxStyle.unread
            }
        }
        RowMark {
            active: content.chat.isPinned && content.chat.unreadCount === 0
            sourceComponent: Icon { objectName: "pinned"; name: "push_pin"; size: Theme.fontSubtitle; color: content.quiet }
        }
    }

    Component {
        id: kindIcon
        Icon { name: content.isGroup ? "group" : "campaign"; size: 17; color: InboxStyle.kindIcon }
    }
    Component {
        id: kindChip
        TagChip {
            text: content.isGroup ? Texts.get("chat_kind_group") : Texts.get("chat_kind_channel")
            textColor: Theme.pick(content.isGroup ? InboxStyle.previewOnline : InboxStyle.channelTagText, InboxStyle.tagTextOnDark)
            color: content.isGroup ? InboxStyle.groupTag : InboxStyle.channelTag
        }
    }
}
