import QtQuick
import Jorvex.Contacts
import Jorvex.I18n
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// The contacts tab: the user first, then the contact book by letter, with a letter index at the right.
Rectangle {
    id: page

    property bool embedded: false
    readonly property real rowHeight: Math.max(56, 16 * 1.55 + 12)
    readonly property real headerHeight: Math.max(24, 13 * 1.55 + 4)

    objectName: "contactsPage"
    color: ContactsStyle.pane

    ContactsPageState { id: contacts }

    Item {
        id: bar
        width: parent.width
        height: 50

        PageTitle {
            anchors { left: parent.left; leftMargin: page.embedded ? 16 : 0; right: page.embedded ? actions.left : parent.right; verticalCenter: parent.verticalCenter }
            horizontalAlignment: page.embedded ? Text.AlignLeft : Text.AlignHCenter
            text: Texts.get("nav_address_book")
            size: Theme.fontSubtitleLarge
            weight: Font.Medium
            color: ContactsStyle.title
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.fontSmall
        }
        Row {
            id: actions
            anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
            IconButton {
                objectName: "contactsRefresh"
                visible: page.embedded
                enabled: !contacts.refreshing
                iconName: "refresh"
                tip: Texts.pick("刷新通讯录", "重新整理通訊錄", "Refresh contacts")
                onClicked: contacts.refresh()
            }
            IconButton {
                id: more
                objectName: "contactsMenu"
                iconName: "add_circle_outline"
                tip: Texts.get("more")
                onClicked: {
                    const at = more.mapToItem(null, 0, 0);
                    contacts.openMenu(Qt.rect(at.x, at.y, more.width, more.height));
                }
            }
        }
    }
    SearchField {
        id: searchBox
        objectName: "directory-search-box"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; leftMargin: Theme.spaceM; rightMargin: Theme.spaceM }
        implicitHeight: Math.max(36, 16 * 1.55 + 8)
        clearTip: Texts.pick("清空搜索", "清空搜尋", "Clear search")
        onCleared: focus = false
        // The entry rows come back when the search is cleared: jump to the top once they are laid out. The
        // keyboard's stop goes to the top too.
        onTextChanged: {
            contacts.search(text);
            list.lastFocused = 0;
            list.positionViewAtBeginning();
            Qt.callLater(list.positionViewAtBeginning);
        }
    }
    // One Tab stop: the arrow keys, Home and End walk the contacts, past the letters' headers.
    KeyboardList {
        id: list
        objectName: "contacts"
        // Beside the letter index, so that it lies over no row or separator.
        anchors { top: parent.top; bottom: parent.bottom; left: parent.left; right: letterIndex.visible ? letterIndex.left : parent.right; topMargin: searchBox.y + searchBox.height + Theme.spaceM }
        bottomMargin: page.embedded ? 12 : 0
        model: contacts.rows
        reuseItems: true
        passOver: "isHeader"
        onMovementStarted: searchBox.focus = false

        header: DirectoryEntries { width: list.width; directory: contacts; search: searchBox }
        delegate: Item {
            id: slot
            required property directoryRow row
            required property int index
            readonly property bool tabStop: index === list.stop
            readonly property Item focusTarget: row.isHeader ? null : person

            objectName: row.key
            width: list.width
            height: row.isHeader ? page.headerHeight : page.rowHeight
            onTabStopChanged: if (!tabStop) list.letGo(person)
            // A row that waits to be used again takes no focus.
            ListView.onPooled: visible = false
            ListView.onReused: visible = true

            Label {
                x: 16
                height: parent.height
                visible: slot.row.isHeader
                verticalAlignment: Text.AlignVCenter
                text: slot.row.letter
                size: Theme.fontNote
                color: Theme.secondaryText
            }
            Pressable {
                id: person
                anchors.fill: parent
                visible: !slot.row.isHeader
                focusPolicy: slot.tabStop ? Qt.TabFocus : Qt.NoFocus
                // The row fills the list, which clips: the ring lies just inside.
                focusOutset: -2
                color: page.embedded && contacts.selectedKey === slot.row.contactKey ? ContactsStyle.selectedRow : "transparent"
                text: slot.row.name
                onClicked: { searchBox.focus = false; contacts.open(slot.row.contactKey); }

                AvatarView {
                    id: avatar
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    size: 40
                    cornerRadius: 4
                    name: slot.row.name
                    avatar: slot.row.avatar
                    colorSeed: slot.row.colorSeed
                    premiumType: slot.row.premiumType
                    Accessible.ignored: true
                }
                Rectangle {
                    visible: !page.embedded && slot.row.isOnline
                    x: avatar.x + avatar.width - 8
                    y: avatar.y + avatar.height - 8
                    width: 11
                    height: 11
                    radius: 5.5
                    color: ContactsStyle.online
                    border { width: 2; color: page.color }
                    Accessible.name: Texts.get("online")
                    Accessible.ignored: !visible
                }
                Row {
                    id: texts
                    anchors { left: avatar.right; leftMargin: 12; right: parent.right; rightMargin: letterIndex.visible ? 4 : 16; verticalCenter: parent.verticalCenter }
                    spacing: 4
                    ColoredNameView {
                        width: Math.min(implicitWidth, texts.width - (emoji.visible ? emoji.width + 4 : 0) - (official.visible ? official.width + 4 : 0))
                        name: slot.row.name
                        nicknameColor: slot.row.nicknameColor
                        premiumType: slot.row.premiumType
                        size: Theme.fontSubtitle
                        color: Theme.text
                    }
                    EmojiStatusBadge { id: emoji; visible: slot.row.emojiAvatar !== ""; emoji: slot.row.emojiAvatar }
                    OfficialBadge { id: official; visible: slot.row.isOfficial }
                }
                Divider { x: texts.x; y: person.height - 1; width: person.width - x; visible: !slot.row.lastInSection }
            }
        }
        footer: DirectoryFooter { width: list.width; directory: contacts }
    }
    DirectoryIndex {
        id: letterIndex
        objectName: "directoryIndex"
        anchors { right: parent.right; rightMargin: page.embedded ? 10 : 0; top: list.top; bottom: parent.bottom; bottomMargin: page.embedded ? 12 : 0 }
        visible: contacts.indexed && drawn
        letters: contacts.letters
        fullAlphabet: !page.embedded
        onChosen: letter => list.positionViewAtIndex(contacts.rowOfLetter(letter), ListView.Beginning)
    }
}
