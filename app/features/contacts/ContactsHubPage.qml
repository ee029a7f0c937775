import QtQuick
import Jorvex.Contacts
import Jorvex.I18n
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// "New friends" with the received and sent requests, or "Group chats" with the user's groups.
Rectangle {
    id: page

    property bool embedded: false

    objectName: "contactsHub"
    color: ContactsStyle.pane

    ContactsHubPageState { id: hub }

    Rectangle {
        id: header
        width: parent.width
        height: 46
        color: ContactsStyle.hubBar
        IconButton {
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            tip: Texts.get("back")
            onClicked: hub.back()
        }
        Label {
            anchors { fill: parent; leftMargin: 56; rightMargin: 56 }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: hub.title
            size: Theme.fontTitle
            weight: Font.Bold
            elide: Text.ElideRight
        }
    }
    Loader {
        anchors { fill: parent; topMargin: header.height }
        sourceComponent: hub.groups ? groupList : requestTabs
    }

    Component {
        id: requestTabs
        Item {
            DirectoryEntryRow {
                id: addRow
                objectName: "hubAddFriend"
                width: parent.width
                iconName: "person_add"
                label: Texts.get("add_friend")
                divided: false
                onClicked: hub.addFriend()
            }
            Row {
                id: tabs
                anchors.top: addRow.bottom
                width: parent.width
                height: 44
                Repeater {
                    model: [Texts.get("received_tab"), Texts.pick("发出的", "發出的", "Sent")]
                    delegate: Pressable {
                        id: tab
                        required property string modelData
                        required property int index
                        readonly property bool selected: hub.tab === index
                        objectName: "hubTab" + index
                        width: tabs.width / 2
                        height: tabs.height
                        text: modelData
                        onClicked: hub.setTab(index)
                        Label {
                            anchors.centerIn: parent
                            text: tab.modelData
                            size: Theme.fontBodyLarge
                            weight: tab.selected ? Font.DemiBold : Font.Medium
                            color: tab.selected ? ContactsStyle.tabSelected : ContactsStyle.tabIdle
                        }
                        Rectangle {
                            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                            visible: tab.selected
                            width: 24
                            height: 2
                            radius: 1
                            color: ContactsStyle.tabSelected
                        }
                    }
                }
            }
            Divider { anchors.top: tabs.bottom; width: parent.width }
            Spinner { anchors.centerIn: list; visible: hub.loading }
            TextButton {
                anchors.centerIn: list
                visible: hub.failed
                text: Texts.get("load_failed_tap_retry")
                onClicked: hub.reload()
            }
            // One Tab stop: the arrow keys, Home and End walk the requests that wait for an answer, and Tab goes
            // on from the one reached to its second button.
            KeyboardList {
                id: list
                objectName: "friendRequests"
                anchors { fill: parent; topMargin: tabs.y + tabs.height + 1 }
                visible: !hub.loading && !hub.failed
                model: hub.requests
                passOver: "!decidable"
                footer: Label {
                    width: list.width
                    height: hub.requests.count === 0 ? 96 : 0
                    visible: hub.requests.count === 0
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: hub.emptyText
                    color: Theme.secondaryText
                }
                delegate: Item {
                    id: request
                    required property friendRequestRow row
                    required property int index
                    readonly property bool tabStop: index === list.stop
                    readonly property Item focusTarget: row.decidable ? decline : null
                    width: list.width
                    height: 68
                    onTabStopChanged: {
                        if (!tabStop) {
                            list.letGo(decline);
                            list.letGo(accept);
                        }
                    }
                    AvatarView {
                        id: face
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        size: 42
                        cornerRadius: 4
                        name: request.row.name
                        avatar: request.row.avatar
                        colorSeed: request.row.colorSeed
                    }
                    Column {
                        anchors { left: face.right; leftMargin: 12; right: trailing.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        Label { width: parent.width; text: request.row.name; size: Theme.fontSubtitle; elide: Text.ElideRight }
                        Label {
                            width: parent.width
                            visible: text !== ""
                            text: request.row.message
                            size: Theme.fontNote
                            color: Theme.secondaryText
                            elide: Text.ElideRight
                        }
                    }
                    Row {
                        id: trailing
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        spacing: 8
                        TextButton {
                            id: decline
                            objectName: "declineRequest_" + request.row.id
                            visible: request.row.decidable
                            enabled: !request.row.busy
                            focusPolicy: request.tabStop ? Qt.TabFocus : Qt.NoFocus
                            text: Texts.get("decline")
                            // Every request's buttons read the same: a reader is told whose request they answer.
                            Accessible.name: `${text}: ${request.row.name}`
                            onClicked: hub.decide(request.row.id, false)
                        }
                        FilledButton {
                            id: accept
                            objectName: "acceptRequest"
                            visible: request.row.decidable
                            enabled: !request.row.busy
                            focusPolicy: request.tabStop ? Qt.TabFocus : Qt.NoFocus
                            text: Texts.get("accept_request")
                            Accessible.name: `${text}: ${request.row.name}`
                            onClicked: hub.decide(request.row.id, true)
                        }
                        Label {
                            visible: !request.row.decidable
                            text: request.row.statusText
                            color: Theme.secondaryText
                        }
                    }
                    Divider { x: 70; y: request.height - 1; width: request.width - x }
                }
            }
        }
    }

    Component {
        id: groupList
        Item {
            SearchField {
                id: filter
                objectName: "groupFilter"
                anchors { top: parent.top; topMargin: Theme.spaceM; left: parent.left; right: parent.right; leftMargin: Theme.spaceM; rightMargin: Theme.spaceM }
                placeholderText: Texts.get("search")
                onTextChanged: hub.filterGroups(text)
            }
            // One Tab stop: the arrow keys, Home and End walk the groups.
            KeyboardList {
                id: groups
                objectName: "hubGroups"
                anchors { fill: parent; topMargin: filter.y + filter.height + Theme.spaceM }
                model: hub.groupRows
                footer: DirectoryCount {
                    objectName: "hubGroupCount"
                    width: groups.width
                    height: 40
                    text: hub.groupCountText
                }
                delegate: Pressable {
                    id: group
                    required property hubGroupRow row
                    required property int index
                    readonly property bool tabStop: index === groups.stop
                    readonly property Item focusTarget: group
                    width: groups.width
                    height: 64
                    text: row.name
                    focusPolicy: tabStop ? Qt.TabFocus : Qt.NoFocus
                    // The row fills the list, which clips: the ring lies just inside.
                    focusOutset: -2
                    onTabStopChanged: if (!tabStop) groups.letGo(group)
                    onClicked: hub.openGroup(row.id)
                    AvatarView {
                        id: groupFace
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        size: 46
                        cornerRadius: 4
                        name: group.row.name
                        avatar: group.row.avatar
                        colorSeed: group.row.id
                        Accessible.ignored: true
                    }
                    Column {
                        anchors { left: groupFace.right; leftMargin: 14; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        Label { width: parent.width; text: group.row.name; size: Theme.fontSubtitle; elide: Text.ElideRight }
                        Row {
                            visible: group.row.memberCount > 0
                            spacing: 4
                            Icon { name: "people"; size: Theme.fontBody; color: Theme.secondaryText }
                            Label {
                                text: group.row.memberCount + Texts.pick("人", "人", " members")
                                size: Theme.fontBody
                                color: Theme.secondaryText
                            }
                        }
                    }
                    Divider { x: 76; y: group.height - 1; width: group.width - x; visible: group.index < hub.groupRows.count - 1 }
                }
            }
        }
    }
}
