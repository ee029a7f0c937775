import QtQuick
import Jorvex.ChatContext
import Jorvex.Conversation
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The name and subtitle of a conversation, between the way back and the more button.
Rectangle {
    id: bar

    required property ConversationContext context
    required property ConversationHeader header
    required property ConversationMenus menus
    readonly property bool centered: !context.embedded
    readonly property real room: width - (centered ? 2 * Math.max(66, back.width + 12) : 16 + 54)

    objectName: "topBar"
    implicitHeight: Theme.barHeight
    color: Theme.background

    Loader {
        id: back

        x: 2
        anchors.verticalCenter: parent.verticalCenter
        active: bar.centered
        sourceComponent: Pressable {
            objectName: "back"
            padding: Theme.spaceM
            radius: 18
            tip: Texts.get("back")
            onClicked: if (!Nav.back()) Nav.go("/home")
            contentItem: Row {
                spacing: Theme.spaceTiny

                Icon { name: "arrow_back_ios_new"; size: 19 }
                CountBadge { count: bar.header.otherUnread; size: 19; color: Theme.accent }
            }
        }
    }
    Pressable {
        id: titleBlock

        objectName: "chatTitle"
        x: bar.centered ? Math.round((bar.width - width) / 2) : 16 - leftPadding
        y: 2
        width: Math.max(nameLine.width, subtitle.width) + 2 * leftPadding
        height: bar.height - 5
        horizontalPadding: Theme.spaceM
        radius: Theme.radiusM
        text: bar.context.title
        Accessible.description: bar.header.subtitle + bar.header.onlineText
        onClicked: bar.menus.showChatInfo()

        Row {
            id: nameLine

            x: bar.centered ? Math.round((titleBlock.width - width) / 2) : titleBlock.leftPadding
            y: subtitle.visible ? 1 : Math.round((titleBlock.height - height) / 2)
            height: 23
            spacing: Theme.spaceXs

            ColoredNameView {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, bar.room - (status.visible ? status.width + 4 : 0))
                name: bar.context.title
                nicknameColor: bar.header.nicknameColor
                premiumType: bar.header.premiumType
                size: bar.centered ? Theme.fontSubtitle : Theme.fontSubtitleLarge
                weight: bar.centered ? Font.Bold : Font.Medium
                color: Theme.text
            }
            EmojiStatusBadge {
                id: status

                anchors.verticalCenter: parent.verticalCenter
                emoji: bar.header.emojiStatus
                size: 15
            }
        }
        Row {
            id: subtitle

            x: bar.centered ? Math.round((titleBlock.width - width) / 2) : titleBlock.leftPadding
            y: 23
            visible: bar.header.subtitle !== ""

            Label {
                objectName: "chatSubtitle"
                width: Math.min(implicitWidth, bar.room - online.width)
                height: 16
                text: bar.header.subtitle
                size: bar.header.typing ? Theme.fontNote : Theme.fontSmall
                weight: bar.header.typing ? Font.Medium : Font.Normal
                font.italic: bar.header.typing
                color: bar.header.typing ? Theme.accentText : Theme.secondaryText
                maximumLineCount: 1
            }
            Label {
                id: online

                height: 16
                text: bar.header.onlineText
                size: Theme.fontSmall
                weight: Font.Medium
                color: ConversationStyle.online
            }
        }
    }
    IconButton {
        objectName: "chatMore"
        anchors { right: parent.right; rightMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
        iconName: "more_horiz"
        tip: Texts.get("more")
        onClicked: bar.menus.showMore(mapToItem(null, width, height))
    }
    Divider { anchors.bottom: parent.bottom; width: parent.width }
}
