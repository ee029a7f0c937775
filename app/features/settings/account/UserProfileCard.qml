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
    }
    Column {
        id: identity
        anchors { left: avatar.right; leftMargin: Theme.spaceXl; right: parent.right; rightMargin: Theme.spaceXxl; verticalCenter: avatar.verticalCenter }

        Row {
            spacing: Theme.spaceM

            ColoredNameView {
                objectName: "mine-name"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, identity.width - 40)
                name: card.profile.name
                nicknameColor: card.profile.nicknameColor
                premiumType: card.profile.premiumType
                size: Theme.fontTitleLarge
                weight: Font.DemiBold
            }
            EmojiStatusBadge { objectName: "mine-status-icon"; size: 32; emoji: card.profile.emojiStatus }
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

        Divider { width: parent.width; color: PreferenceSurface.line }
        Label {
            objectName: "mine-signature-label"
            height: parent.height
            text: Texts.pick("个性签名", "個性簽名", "Signature")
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
