import QtQuick
import Jorvex.Bulletins
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Views

// What stands above the inbox's rows and scrolls with them.
Column {
    id: header

    required property ChatPageState inbox
    required property InboxActions actions

    Item {
        width: header.width
        height: 40

        Pressable {
            id: search
            objectName: "inbox-search-box"
            anchors { fill: parent; leftMargin: 8; rightMargin: 8; bottomMargin: 8 }
            radius: 6
            color: InboxStyle.field
            text: Texts.get("search")
            onClicked: header.actions.openSearch()

            Row {
                x: header.actions.embedded ? 8 : Math.round((search.width - width) / 2)
                spacing: 5

                Icon { height: search.height; name: "search"; size: 18; color: InboxStyle.muted }
                Label { height: search.height; text: search.text; color: InboxStyle.muted }
            }
        }
    }
    Loader {
        width: header.width
        active: header.inbox.folderTabs.length > 0
        visible: active
        sourceComponent: FolderTabs { inbox: header.inbox }
    }
    BulletinBanner { width: header.width; allowed: header.inbox.showsUtilities }
    Loader {
        width: header.width
        active: header.inbox.bulletinStandsFirst
        visible: active
        sourceComponent: InboxUtilityTile { summary: header.inbox.bulletin; actions: header.actions }
    }
    Loader {
        width: header.width
        active: header.inbox.supportRow.id !== ""
        visible: active
        sourceComponent: ChatListItem {
            chat: header.inbox.supportRow
            isDesktop: header.actions.embedded
            isOfficial: true
            hasActions: false
            onTapped: header.actions.openContact(header.inbox.supportContact)
        }
    }
}
