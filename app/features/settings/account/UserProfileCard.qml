import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

// The user's avatar, name, emoji status, public id and signature.
Rectangle {
    id: card

    required property OwnProfile profile
    readonly property color secondary: SettingsStyle.userSecondary

    objectName: "mine-identity-surface"
    width: parent.width
    height: signature.y + signature.height
    color: PreferenceSurface.paper

    AvatarView {
        id: avatar
        objectName: "mine-avatar"
        x: 20
        y: 22
        size: 64
        name: card.profile.name
        colorSeed: card.profile.uuid
        avatar: card.profile.avatar
        premiumType: card.profile.premiumType

        Spinner { anchors.centerIn: parent; visible: card.profile.uploading }
        Pressable {
            objectName: "changeAvatar"
            anchors.fill: parent
            radius: width / 2
            text: Texts.pick("更换头像", "更換頭像", "Change avatar")
            onClicked: if (!card.profile.uploading) card.profile.changeAvatar()
        }
    }
    Column {
        id: identity
        anchors { left: avatar.right; leftMargin: Theme.spaceXl; right: parent.right; rightMargin: Theme.spaceXxl; verticalCenter: avatar.verticalCenter }

        Row {
            spacing: Theme.spaceM

            ColoredNameView {
                objectName: "mine-name"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, identity.width - 56)
                name: card.profile.name
                nicknameColor: card.profile.nicknameColor
                premiumType: card.profile.premiumType
                size: Theme.fontTitleLarge
                weight: Font.DemiBold

                Pressable { anchors.fill: parent; text: Texts.get("nickname"); onClicked: card.profile.editNickname() }
            }
            Pressable {
                objectName: "mine-status"
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                radius: width / 2
                tip: Texts.pick("设置表情状态", "設定表情狀態", "Set emoji status")
                onClicked: card.profile.chooseEmojiStatus()

                EmojiStatusBadge { objectName: "mine-status-icon"; anchors.centerIn: parent; size: 32; emoji: card.profile.emojiStatus }
            }
        }
        TextButton {
            objectName: "mine-id"
            x: -horizontalPadding
            horizontalPadding: Theme.spaceS
            verticalPadding: Theme.spaceXs
            size: Theme.fontBody
            weight: Font.Normal
            textColor: card.secondary
            text: card.profile.idLine
            enabled: card.profile.publicId !== ""
            opacity: 1
            onClicked: card.profile.copy(card.profile.publicId, Texts.get("copied"))
        }
    }
    Item {
        id: signature
        objectName: "mine-signature"
        x: 20
        y: avatar.y + avatar.height + 22
        width: parent.width - x
        height: 55

        Pressable { anchors.fill: parent; radius: 0; text: Texts.get("signature"); onClicked: card.profile.editSignature() }
        Divider { width: parent.width; color: PreferenceSurface.line }
        Label {
            objectName: "mine-signature-label"
            height: parent.height
            text: Texts.get("signature")
            size: Theme.fontSubtitle
            color: PreferenceSurface.ink
        }
        Label {
            anchors { fill: parent; leftMargin: parent.width * 3 / 8; rightMargin: Theme.spaceXxl }
            text: card.profile.bio || Texts.pick("填写签名", "填寫簽名", "Add signature")
            color: card.secondary
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
    }
}
