import QtQuick
import Jorvex.Contacts
import Jorvex.I18n

// The four fixed rows above the contacts, hidden while searching.
Column {
    id: entries

    required property ContactsPageState directory
    required property Item search

    visible: !directory.searching
    height: directory.searching ? 0 : implicitHeight

    DirectoryEntryRow {
        objectName: "contactsNewFriends"
        width: entries.width
        iconName: "directory_add_outline"
        label: Texts.get("new_friends")
        dot: entries.directory.hasPendingRequests
        onClicked: { entries.search.focus = false; entries.directory.openNewFriends(); }
    }
    DirectoryEntryRow {
        objectName: "contactsGroups"
        width: entries.width
        iconName: "directory_chat_outline"
        label: Texts.get("group_chats")
        onClicked: { entries.search.focus = false; entries.directory.openGroups(); }
    }
    DirectoryEntryRow {
        objectName: "contactsBroadcast"
        width: entries.width
        iconName: "directory_broadcast"
        label: Texts.get("broadcast_assistant")
        onClicked: { entries.search.focus = false; entries.directory.openBroadcast(); }
    }
    DirectoryEntryRow {
        objectName: "contactsBlacklist"
        width: entries.width
        iconName: "directory_block_outline"
        label: Texts.pick("黑名单", "黑名單", "Blacklist")
        divided: false
        onClicked: { entries.search.focus = false; entries.directory.openBlocked(); }
    }
    Item { width: 1; height: entries.directory.indexed ? 0 : 8 }
}
