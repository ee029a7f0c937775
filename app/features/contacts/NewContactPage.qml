pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.Contacts
import Jorvex.I18n
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// Finds people, groups and channels by their id or username.
Rectangle {
    id: page

    property bool embedded: false

    objectName: "newContactPage"
    color: ContactsStyle.pane

    NewContactPageState { id: finder }

    Item {
        id: bar
        width: parent.width
        height: page.embedded ? 50 : 48
        SearchField {
            id: field
            objectName: "userSearchField"
            anchors { left: parent.left; leftMargin: 15; right: cancel.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            implicitHeight: page.embedded ? 36 : 40
            focus: true
            onTextChanged: finder.edit(text)
            onAccepted: finder.submit()
        }
        TextButton {
            id: cancel
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: Texts.get("cancel")
            onClicked: finder.cancel()
        }
    }
    Spinner { anchors.centerIn: parent; visible: finder.loading }
    SocialEmptyState {
        anchors { fill: parent; topMargin: bar.height }
        visible: !finder.loading && finder.error !== ""
        icon: "error_outline"
        title: finder.error
    }
    SocialEmptyState {
        objectName: "noSearchResults"
        anchors { fill: parent; topMargin: bar.height }
        visible: !finder.loading && finder.error === "" && field.text !== "" && finder.results.count === 0
        icon: "person_search"
        title: finder.noResultsText
        message: finder.hint
    }
    ScrollList {
        id: list
        objectName: "userSearchResults"
        anchors { fill: parent; topMargin: bar.height + 8; bottomMargin: 8 }
        visible: !finder.loading && finder.error === "" && field.text !== ""
        model: finder.results
        delegate: Pressable {
            id: tile
            required property searchResult row
            readonly property bool isUser: row.type === "user"
            width: list.width
            height: 76
            text: row.name
            onClicked: finder.open(row.id)

            AvatarView {
                id: face
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                size: 52
                cornerRadius: 4
                name: tile.row.name
                avatar: tile.row.avatar
                premiumType: tile.row.premiumType
                Accessible.ignored: true
            }
            Rectangle {
                visible: !tile.isUser
                x: face.x + face.width - 14
                y: face.y + face.height - 14
                width: 18
                height: 18
                radius: 9
                color: Theme.accent
                Icon { anchors.centerIn: parent; name: tile.row.type === "group" ? "group" : "campaign"; size: Theme.fontSmall; color: ContactsStyle.onMark }
            }
            Column {
                anchors { left: face.right; leftMargin: 12; right: trailing.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                Row {
                    width: parent.width
                    spacing: 4
                    ColoredNameView {
                        width: Math.min(implicitWidth, parent.width - 24)
                        name: tile.row.name
                        nicknameColor: tile.isUser ? tile.row.nicknameColor : ""
                        premiumType: tile.isUser ? tile.row.premiumType : ""
                        size: Theme.fontSubtitle
                        weight: Font.DemiBold
                        color: Theme.text
                    }
                    EmojiStatusBadge { visible: tile.isUser && tile.row.emojiAvatar !== ""; emoji: tile.row.emojiAvatar; size: 18 }
                }
                Label { visible: tile.row.username !== ""; text: "@" + tile.row.username; size: Theme.fontBody; color: Theme.accentText }
                Label {
                    visible: !tile.isUser && tile.row.memberCount > 0
                    text: tile.row.memberCount + (tile.row.type === "group" ? Texts.get("members_suffix")
                                                                             : Texts.pick(" 订阅者", " 訂閱者", " subscribers"))
                    size: Theme.fontNote
                    color: Theme.secondaryText
                }
                Label { width: parent.width; visible: tile.row.bio !== ""; text: tile.row.bio; size: Theme.fontNote; color: Theme.secondaryText; elide: Text.ElideRight }
            }
            Row {
                id: trailing
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                spacing: 4
                FilledButton {
                    visible: tile.isUser || !tile.row.isMember
                    text: tile.isUser ? Texts.get("start_chat")
                                      : tile.row.type === "group" ? Texts.get("join")
                                                                  : Texts.pick("订阅", "訂閱", "Subscribe")
                    onClicked: tile.isUser ? finder.startChat(tile.row.id) : finder.open(tile.row.id)
                }
                IconButton {
                    objectName: "addToContacts"
                    visible: tile.row.canAdd
                    iconName: "person_add"
                    tip: Texts.pick("添加到通讯录", "加入通訊錄", "Add to contacts")
                    onClicked: finder.add(tile.row.id)
                }
                Icon { visible: !tile.isUser && tile.row.isMember; name: "chevron_right"; size: Theme.fontHeadline; color: Theme.secondaryText }
            }
        }
    }
}
