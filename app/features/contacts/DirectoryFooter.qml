import QtQuick
import Jorvex.Contacts
import Jorvex.Theme
import Jorvex.Views

// The count line under the contacts, or the empty state when there are none.
Item {
    id: count

    required property ContactsPageState directory

    height: directory.total > 0 ? 44 : 160

    Label {
        anchors.centerIn: parent
        visible: count.directory.total > 0
        text: count.directory.countText
        size: Theme.fontNote
        color: Theme.secondaryText
    }
    SocialEmptyState {
        anchors.fill: parent
        visible: count.directory.total === 0
        title: count.directory.emptyText
    }
}
