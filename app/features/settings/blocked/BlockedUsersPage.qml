import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Settings
import Jorvex.State
import Jorvex.Theme
import Jorvex.Views

// The users whom the user blocks, each with a button that lets them back in.
PreferencePage {
    id: page

    objectName: "BlockedUsersPage"
    title: Texts.get("blocked_users")

    BlockedUsersPageState { id: blocked }

    Spinner { anchors.centerIn: parent; visible: blocked.users.loading }
    TextButton {
        objectName: "blockedUsersRetry"
        anchors.centerIn: parent
        visible: !blocked.users.loading && blocked.users.error !== ""
        // Worded here, so that it follows a change of language while it shows.
        text: Texts.pick("加载失败，点击重试", "載入失敗，點擊重試", "Could not load. Tap to retry.")
        onClicked: blocked.reload()
    }
    Label {
        anchors { top: parent.top; topMargin: Theme.spaceXl; horizontalCenter: parent.horizontalCenter }
        visible: !blocked.users.loading && blocked.users.error === "" && blocked.users.count === 0
        text: Texts.pick("0 人", "0 人", "0 people")
        size: Theme.fontNote
        color: PreferenceSurface.muted
    }
    // One Tab stop: the arrow keys, Home and End walk the users' buttons.
    KeyboardList {
        id: list
        objectName: "blockedUsers"
        anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width, 680)
        visible: !blocked.users.loading && blocked.users.error === ""
        model: blocked.users
        delegate: Rectangle {
            id: entry
            required property blockedUserRow row
            required property int index
            readonly property bool tabStop: index === list.stop
            readonly property Item focusTarget: unblock
            width: list.width
            onTabStopChanged: if (!tabStop) list.letGo(unblock)
            height: Math.max(56, names.implicitHeight + 2 * Theme.spaceM)
            color: PreferenceSurface.paper

            AvatarView {
                id: face
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                size: 40
                cornerRadius: 4
                name: entry.row.displayName
                avatar: entry.row.avatar
                colorSeed: entry.row.colorSeed
                Accessible.ignored: true
            }
            Column {
                id: names
                anchors { left: face.right; leftMargin: Theme.spaceM; right: unblock.left; rightMargin: Theme.spaceM
                          verticalCenter: parent.verticalCenter }
                Label {
                    width: parent.width
                    text: entry.row.displayName
                    size: Theme.fontSubtitle
                    color: PreferenceSurface.ink
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Label {
                    width: parent.width
                    visible: entry.row.username !== ""
                    text: "@" + entry.row.username
                    size: Theme.fontNote
                    color: PreferenceSurface.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            TextButton {
                id: unblock
                objectName: "unblock_" + entry.row.userId
                anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                text: Texts.get("unblock")
                // Every row's button reads the same: a reader is told whom it lets back in.
                Accessible.name: `${text}: ${entry.row.displayName}`
                focusPolicy: entry.tabStop ? Qt.TabFocus : Qt.NoFocus
                onClicked: blocked.unblock(entry.row.userId, entry.row.displayName)
            }
            Rectangle {
                x: names.x
                anchors.bottom: parent.bottom
                visible: entry.index < list.count - 1
                width: parent.width - x
                height: 1 / Math.max(1, Screen.devicePixelRatio)
                color: PreferenceSurface.line
            }
        }
    }
}
