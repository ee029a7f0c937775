import QtQuick
import Jorvex.ChatList
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Theme
import Jorvex.Views

// The inbox: in the home shell's list pane when embedded, and otherwise a page with touch rows.
Rectangle {
    id: page

    property bool embedded: false
    // What its bar shows, and what a reader is told of the page while it holds the focus itself.
    readonly property string title: Texts.get("messages")

    color: InboxStyle.plain

    ChatPageState { id: chats }
    InboxActions { id: does; embedded: page.embedded; onFolderTabsToggled: chats.toggleFolderTabs() }

    // Before the list, so that Tab reaches the bar's buttons above it first, as they stand on screen.
    InboxBar { id: bar; width: page.width; inbox: chats; actions: does }
    KeyboardList {
        id: list

        // At the top it stays at the top, whatever arrives above the first row.
        property bool restsAtTop: true

        objectName: "inbox"
        anchors { fill: parent; topMargin: bar.height }
        model: chats.rows
        reuseItems: true

        onContentYChanged: restsAtTop = contentY <= originY + 0.5
        onOriginYChanged: if (restsAtTop) contentY = originY

        header: InboxHeader { width: list.width; inbox: chats; actions: does }
        delegate: Loader {
            id: slot

            required property inboxRow row
            required property int index
            readonly property bool tabStop: index === list.stop
            readonly property Item focusTarget: item?.focusTarget ?? item

            onTabStopChanged: if (!tabStop) list.letGo(focusTarget)

            width: list.width
            sourceComponent: row.kind !== "chat" ? utilityRow : chats.selection.editing ? editableRow : chatRow
            // A row that waits to be used again takes no focus and plays nothing.
            ListView.onPooled: visible = false
            ListView.onReused: visible = true

            Component {
                id: chatRow
                ChatListItem {
                    chat: slot.row.chat
                    typingText: slot.row.typingText
                    isDesktop: page.embedded
                    tabStop: slot.tabStop
                    isSelected: page.embedded && chats.openChatId === slot.row.key
                    isOfficial: chat.type === "private" ? chats.officialUsers.includes(chat.peerUuid)
                                                        : chats.officialChats.includes(chat.id)
                    onTapped: does.openChat(chat)
                    onLongPressed: does.showChatPreview(chat)
                    onMenuRequested: position => does.showRowMenu(chat, position)
                    onSwipeAction: key => does.handleSwipeAction(chat, key)
                }
            }
            Component {
                id: editableRow
                EditableChatItem {
                    chat: slot.row.chat
                    typingText: slot.row.typingText
                    embedded: page.embedded
                    focusPolicy: slot.tabStop ? Qt.TabFocus : Qt.NoFocus
                    selected: chats.selection.count > 0 && chats.selection.contains(slot.row.key)
                    onClicked: chats.selection.toggle(slot.row.key)
                }
            }
            Component {
                id: utilityRow
                InboxUtilityTile {
                    readonly property bool isBulletin: slot.row.kind === "bulletin"

                    summary: isBulletin ? chats.bulletin : chats.fileAssistant
                    actions: does
                    focusPolicy: slot.tabStop ? Qt.TabFocus : Qt.NoFocus
                    selected: page.embedded && !isBulletin && chats.fileAssistantOpen
                }
            }
        }
        footer: Loader {
            readonly property real rest: list.height - (list.headerItem?.height ?? 0) - list.count * (page.embedded ? 66 : 72)

            width: list.width
            height: chats.status !== ChatPageState.Listed ? Math.max(220, rest) : chats.selection.editing ? 100 : 20
            sourceComponent: [null, skeleton, failed, empty][chats.status]
        }
    }
    Loader {
        anchors.bottom: parent.bottom
        width: page.width
        active: chats.selection.editing
        sourceComponent: InboxEditBar { selection: chats.selection }
    }

    Component {
        id: skeleton
        Column {
            clip: true

            Repeater {
                model: 8
                ChatListSkeletonItem {
                    width: list.width
                    Divider { anchors { left: parent.left; leftMargin: 82; right: parent.right; bottom: parent.bottom } }
                }
            }
        }
    }
    Component { id: failed; ErrorState { message: chats.error; onRetry: chats.retry() } }
    Component {
        id: empty
        CenteredColumn {
            horizontalPadding: Theme.spaceM
            spacing: Theme.spaceS

            CenteredLabel { text: Texts.get("no_chats"); size: Theme.fontBodyLarge; color: InboxStyle.muted }
            TextButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.get("start_new_chat")
                size: Theme.fontBody
                onClicked: does.showNewChat()
            }
        }
    }
}
