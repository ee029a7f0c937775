import QtQuick
import Jorvex.Bulletins
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Theme
import Jorvex.Views

// What stands above the inbox's rows and scrolls with them.
Column {
    id: above

    required property ChatPageState inbox
    required property InboxActions actions

    Item {
        width: above.width
        height: 40

        Pressable {
            id: search
            objectName: "inbox-search-box"
            anchors { fill: parent; leftMargin: Theme.spaceM; rightMargin: Theme.spaceM; bottomMargin: Theme.spaceM }
            radius: Theme.radiusS
            color: InboxStyle.field
            text: Texts.get("search")
            onClicked: above.actions.openSearch()

            Row {
                x: above.actions.embedded ? 8 : Math.round((search.width - width) / 2)
                spacing: 5

                Icon { height: search.height; name: "search"; size: Theme.fontTitle; color: InboxStyle.muted }
                Label { height: search.height; text: search.text; color: InboxStyle.muted }
            }
        }
    }
    Loader {
        width: above.width
        active: above.inbox.folderTabs.length > 0
        visible: active
        sourceComponent: FolderTabs { inbox: above.inbox }
    }
    BulletinBanner { width: above.width; allowed: above.inbox.showsUtilities }
    Loader {
        width: above.width
        active: above.inbox.bulletinStandsFirst
        visible: active
        sourceComponent: InboxUtilityTile { summary: above.inbox.bulletin; actions: above.actions }
    }
    Loader {
        width: above.width
        active: above.inbox.supportRow.id !== ""
        visible: active
        sourceComponent: ChatListItem {
            chat: above.inbox.supportRow
            isDesktop: above.actions.embedded
            isOfficial: true
            hasActions: false
            onTapped: above.actions.openContact(above.inbox.supportContact)
        }
    }
}
