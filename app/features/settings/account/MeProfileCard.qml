import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

Rectangle {
    id: card

    required property OwnProfile profile

    width: parent.width
    height: Math.max(62, lines.height) + 32
    radius: 22
    color: SettingsStyle.profileCard

    Shadow { visible: !Theme.dark; radius: card.radius; color: SettingsStyle.profileCardShadow }
    AvatarView {
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        size: 62
        name: card.profile.name
        colorSeed: card.profile.uuid
        avatar: card.profile.avatar
        premiumType: card.profile.premiumType
    }
    Column {
        id: lines
        x: 91
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - x - 49
        spacing: 5

        Row {
            spacing: 7

            ColoredNameView {
                width: Math.min(implicitWidth, lines.width - chip.width - 7)
                name: card.profile.name
                nicknameColor: card.profile.nicknameColor
                premiumType: card.profile.premiumType
                size: 19
                weight: Font.ExtraBold
                color: SettingsStyle.profileName
            }
            Rectangle {
                id: chip
                anchors.verticalCenter: parent.verticalCenter
                width: online.x + online.width + 8
                height: online.height + 6
                radius: height / 2
                color: SettingsStyle.onlineChip

                Rectangle { x: 8; anchors.verticalCenter: parent.verticalCenter; width: 5; height: 5; radius: 2.5; color: SettingsStyle.onlineDot }
                Label { id: online; x: 17; y: 3; text: Texts.get("online_now"); size: Theme.fontCaption; weight: Font.DemiBold; color: SettingsStyle.online }
            }
        }
        CopyLine {
            width: Math.min(implicitWidth, lines.width)
            text: card.profile.idLine
            enabled: card.profile.publicId !== ""
            onClicked: card.profile.copy(card.profile.publicId, Texts.get("public_id_copied"))
        }
        CopyLine {
            width: Math.min(implicitWidth, lines.width)
            visible: card.profile.handle !== ""
            text: `${Texts.get("username")} ${card.profile.handle}`
            onClicked: card.profile.copy(card.profile.handle, Texts.get("username_copied"))
        }
        Detail {
            width: edit.x - lines.x
            text: card.profile.bio || Texts.pick("这个人很懒，什么也没留下", "這個人很懶，什麼也沒留下", "No bio yet")
        }
    }
    IconButton {
        anchors { right: parent.right; rightMargin: Theme.spaceM; top: parent.top; topMargin: 9 }
        width: 30
        height: 30
        radius: Theme.radiusMl
        color: SettingsStyle.qrButton
        iconName: "qr_code"
        iconSize: Theme.fontSubtitle
        iconColor: Theme.accentText
        tip: Texts.get("my_qr")
        onClicked: card.profile.showQr()
    }
    TextButton {
        id: edit
        anchors { right: parent.right; rightMargin: 11; bottom: parent.bottom; bottomMargin: Theme.spaceM }
        leftPadding: Theme.spaceS
        rightPadding: 19
        verticalPadding: Theme.spaceS
        size: Theme.fontSmall
        weight: Font.DemiBold
        text: Texts.pick("编辑资料", "編輯資料", "Edit")
        onClicked: Nav.open("/settings/edit-profile")

        Icon { x: edit.width - 19; anchors.verticalCenter: parent.verticalCenter; name: "chevron_right"; size: Theme.fontBodyLarge; color: edit.textColor }
    }

    component Detail: Label {
        size: Theme.fontNote
        weight: Font.Medium
        color: SettingsStyle.profileDetail
        maximumLineCount: 1
    }
    component CopyLine: Pressable {
        id: line

        radius: Theme.radiusXs
        rightPadding: 18
        contentItem: Detail { text: line.text }

        Icon { anchors { right: parent.right; verticalCenter: parent.verticalCenter } name: "content_copy"; size: Theme.fontSmall; color: SettingsStyle.copyIcon }
    }
}
