import QtQuick
import Jorvex.ChatAppearance
import Jorvex.ChatList
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// A look into a conversation, with four quick actions. It closes with "open" or with the key of an action.
Item {
    id: dialog

    required property chatItem chat
    // Runs from 0 to 1 as it opens, and back as it closes.
    property real progress: 0
    property bool closing: false
    property string result
    readonly property real fade: Math.min(1, progress / 0.6)

    function closeWith(key: string) {
        if (closing)
            return;
        closing = true;
        result = key;
        opening.stop();
        leaving.start();
    }

    component MenuItem: Pressable {
        id: entry

        property string key
        property string iconName
        readonly property color ink: key === "remove" ? Theme.danger : Theme.text

        width: parent.width
        height: 47
        radius: Theme.radiusM
        Accessible.role: Accessible.MenuItem
        Accessible.ignored: !visible

        Label { x: 16; height: entry.height; text: entry.text; size: Theme.fontSubtitleLarge; color: entry.ink }
        Icon { x: entry.width - 38; height: entry.height; name: entry.iconName; color: entry.ink; opacity: entry.key === "remove" ? 1 : 0.65 }
        Divider { width: entry.width; visible: entry.y > 0; color: Theme.hover }
    }

    Nav.interceptsBack: true
    Nav.onBackRequested: closeWith("")

    ChatPreviewState { id: preview }
    NumberAnimation { id: opening; running: true; target: dialog; property: "progress"; to: 1; duration: 200 }
    NumberAnimation { id: leaving; target: dialog; property: "progress"; to: 0; duration: 200; onFinished: dialog.Nav.close(dialog.result) }

    Rectangle { anchors.fill: parent; color: Theme.shade; opacity: 0.4 * dialog.fade }
    CenteredColumn {
        anchors.fill: parent
        horizontalPadding: 0
        maxContentWidth: Math.round(Math.min(dialog.width, 490) * 0.92)
        spacing: Theme.spaceL
        opacity: dialog.fade
        // It overshoots a little before it settles.
        scale: 1 + 0.08 * (2.7 * Math.pow(dialog.progress - 1, 3) + 1.7 * Math.pow(dialog.progress - 1, 2))

        Item {
            id: card
            objectName: "previewCard"
            width: parent.width
            height: Math.round(Math.max(160, Math.min(550, dialog.height * 0.52)))

            Shadow { radius: Theme.radiusM; blur: 16; offset: 6; color: InboxStyle.previewShadow }
            ChatBackgroundView { anchors.fill: parent; radius: Theme.radiusM; background: preview.appearance.background }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: dialog.closeWith("open") }
            ScrollList {
                id: list
                anchors { fill: parent; topMargin: 60 }
                verticalLayoutDirection: ListView.BottomToTop
                model: preview.messages
                spacing: Theme.spaceS
                header: Item { height: 12 }
                footer: Item { height: 8 }
                delegate: PreviewBubble { x: 10; width: list.width - 20; owner: preview; isPrivate: dialog.chat.type === "private" }
            }
            Rectangle {
                anchors.centerIn: list
                width: preview.messages.loading ? 48 : nothing.width + 32
                height: preview.messages.loading ? 48 : 36
                radius: preview.messages.loading ? 8 : 18
                visible: preview.messages.count === 0
                color: InboxStyle.previewBarrier

                Spinner { anchors.centerIn: parent; visible: preview.messages.loading; color: Theme.onFill }
                Label {
                    id: nothing
                    anchors.centerIn: parent
                    visible: !preview.messages.loading
                    text: Texts.pick("暂无消息", "暫無消息", "No messages yet")
                    color: InboxStyle.previewEmpty
                }
            }
            SheetFrame {
                width: card.width
                height: 58
                radius: Theme.radiusM
                color: InboxStyle.previewSheet
                Accessible.ignored: true

                Rectangle {
                    x: 12
                    y: 13
                    width: 32
                    height: 32
                    radius: Theme.radiusXl
                    color: Theme.fade(Theme.accentText, 0.12)

                    Icon { anchors.centerIn: parent; name: "arrow_back"; size: Theme.fontTitle; color: Theme.accentText }
                }
                Label {
                    id: name
                    x: 54
                    y: 9
                    width: Math.min(implicitWidth, card.width - 134)
                    text: dialog.chat.name.slice(0, 200)
                    size: Theme.fontSubtitle
                    weight: Font.DemiBold
                    maximumLineCount: 1
                }
                Icon { x: name.x + name.width + 4; y: 14; visible: dialog.chat.isMuted; name: "volume_off"; size: Theme.fontBody; color: Theme.secondaryText }
                Label { x: 54; y: 32; text: preview.subtitle; size: Theme.fontSmall; color: preview.online ? InboxStyle.previewOnline : Theme.secondaryText }
                AvatarView {
                    x: card.width - 52
                    y: 10
                    name: dialog.chat.name
                    avatar: dialog.chat.avatar
                    colorSeed: dialog.chat.colorSeed
                    size: 38
                }
            }
        }
        Rectangle {
            width: parent.width
            height: menu.height
            radius: Theme.radiusM
            color: Theme.surface

            Column {
                id: menu
                width: parent.width

                MenuItem {
                    readonly property bool isRead: dialog.chat.unreadCount === 0

                    key: "read"
                    iconName: isRead ? "mark_chat_unread" : "mark_chat_read"
                    text: isRead ? Texts.pick("标记为未读", "標記為未讀", "Mark as Unread") : Texts.pick("标记为已读", "標記為已讀", "Mark as Read")
                    onClicked: dialog.closeWith(key)
                }
                MenuItem {
                    key: "pin"
                    iconName: "push_pin"
                    text: dialog.chat.isPinned ? Texts.get("unpin") : Texts.get("pin")
                    onClicked: dialog.closeWith(key)
                }
                MenuItem {
                    key: "mute"
                    iconName: dialog.chat.isMuted ? "notifications_active" : "notifications_off"
                    text: dialog.chat.isMuted ? Texts.get("unmute") : Texts.get("mute")
                    onClicked: dialog.closeWith(key)
                }
                MenuItem { key: "remove"; iconName: "delete_outline"; text: Texts.get("delete"); onClicked: dialog.closeWith(key) }
            }
        }
    }
}
