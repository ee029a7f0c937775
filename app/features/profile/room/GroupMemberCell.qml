import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// One member of a group: the picture with the online dot, the name and role, online or not, and the mute.
Pressable {
    id: cell

    required property memberRow row
    property bool tappable: true
    // Online or not and the mute, else the user name.
    property bool presence: true

    width: ListView.view ? ListView.view.width : 0
    implicitHeight: Math.max(64, lines.implicitHeight + 20)
    color: ProfileStyle.section
    enabled: tappable
    text: row.name

    AvatarView {
        id: picture
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        size: 40
        name: cell.row.name
        avatar: cell.row.avatar
        colorSeed: cell.row.id

        Rectangle {
            anchors { right: parent.right; bottom: parent.bottom; margins: -1 }
            width: 12
            height: 12
            radius: 6
            color: RoomStyle.online
            border { width: 2; color: ProfileStyle.section }
            visible: cell.presence && cell.row.isOnline
        }
    }
    Column {
        id: lines
        anchors { left: picture.right; leftMargin: Theme.spaceL; right: chevron.left; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
        spacing: Theme.spaceTiny

        Row {
            width: parent.width
            spacing: Theme.spaceS

            ColoredNameView {
                width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + parent.spacing : 0))
                name: cell.row.name
                nicknameColor: cell.row.nicknameColor
                size: Theme.fontSubtitleLarge
                weight: Font.Medium
                color: ProfileStyle.ink
                elide: Text.ElideRight
            }
            Rectangle {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                visible: cell.row.badge !== ""
                width: badgeText.implicitWidth + 10
                height: badgeText.implicitHeight + 4
                radius: Theme.radiusXs
                color: cell.row.badge === "owner" ? RoomStyle.ownerTint : RoomStyle.adminTint

                Label {
                    id: badgeText
                    anchors.centerIn: parent
                    text: cell.row.badge === "owner" ? Texts.pick("创建者", "建立者", "Owner") : Texts.get("admin")
                    size: Theme.fontSmall
                    color: cell.row.badge === "owner" ? RoomStyle.owner : RoomStyle.admin
                }
            }
        }
        Label {
            visible: !cell.presence
            text: cell.row.username !== "" ? "@" + cell.row.username : ""
            size: Theme.fontNote
            color: ProfileStyle.secondary
        }
        Row {
            visible: cell.presence
            spacing: Theme.spaceS

            Label {
                text: cell.row.isOnline ? Texts.get("online") : Texts.get("offline")
                size: Theme.fontNote
                color: cell.row.isOnline ? RoomStyle.online : ProfileStyle.secondary
            }
            Icon {
                visible: cell.row.muteText !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: "volume_off"
                size: Theme.fontBody
                color: RoomStyle.muted
            }
            Label {
                objectName: "memberMuted"
                visible: cell.row.muteText !== ""
                text: cell.row.muteText
                size: Theme.fontNote
                color: RoomStyle.muted
            }
        }
    }
    Icon {
        id: chevron
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        name: "chevron_right"
        size: Theme.fontHeadline
        color: ProfileStyle.chevron
    }
}
