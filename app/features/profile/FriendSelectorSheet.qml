import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// "Select a friend": to whom a contact card goes.
SheetFrame {
    id: sheet

    implicitWidth: 480
    implicitHeight: 560

    FriendSelectorState { id: selector }

    Item {
        id: head
        width: parent.width
        height: 52

        Label {
            anchors.centerIn: parent
            text: Texts.pick("选择好友", "選擇好友", "Select a friend")
            size: Theme.fontSubtitleLarge
            weight: Font.DemiBold
        }
        IconButton {
            objectName: "friendSelectorClose"
            anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
            iconName: "close"
            tip: Texts.get("close")
            onClicked: Nav.close()
        }
        Divider { anchors.bottom: parent.bottom; width: parent.width }
    }
    SocialEmptyState {
        anchors.centerIn: parent
        visible: list.count === 0
        icon: "people_outline"
        message: Texts.pick("暂无可发送的好友", "暫無可發送的好友", "No available friends to send to")
    }
    // One Tab stop: the arrow keys, Home and End walk the friends.
    KeyboardList {
        id: list
        objectName: "friendSelector"
        anchors { fill: parent; topMargin: head.height }
        model: selector.friends
        delegate: Pressable {
            id: friend
            required property var modelData
            required property int index
            readonly property bool tabStop: index === list.stop
            readonly property Item focusTarget: friend
            objectName: "friend_" + modelData.name
            width: ListView.view.width
            height: 64
            text: modelData.name
            focusPolicy: tabStop ? Qt.TabFocus : Qt.NoFocus
            // The row fills the list, which clips: the ring lies just inside.
            focusOutset: -2
            onTabStopChanged: if (!tabStop) list.letGo(friend)
            onClicked: selector.choose(modelData.key, modelData.name, modelData.avatar)

            AvatarView { id: face; x: 16; anchors.verticalCenter: parent.verticalCenter; size: 44; name: modelData.name; avatar: modelData.avatar; colorSeed: modelData.key }
            Column {
                anchors { left: face.right; leftMargin: Theme.spaceL; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                Label { width: parent.width; text: modelData.name; size: Theme.fontSubtitle; maximumLineCount: 1; elide: Text.ElideRight }
                Label { width: parent.width; visible: modelData.username !== ""; text: "@" + modelData.username; size: Theme.fontNote; color: Theme.secondaryText; maximumLineCount: 1; elide: Text.ElideRight }
            }
        }
    }
}
