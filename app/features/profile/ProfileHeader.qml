import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// The card's head: the avatar, the name with its badges, the nickname, the public id and the username.
Rectangle {
    id: header

    required property UserProfilePageState profile

    implicitHeight: Math.max(avatar.height, lines.implicitHeight) + 32
    color: ProfileStyle.section

    Pressable {
        id: avatarButton
        x: 24
        y: 16
        width: 64
        height: 64
        text: Texts.get("avatar")
        onClicked: header.profile.showAvatar()

        AvatarView {
            id: avatar
            size: 64
            cornerRadius: 6
            name: header.profile.displayName
            avatar: header.profile.avatar
            colorSeed: header.profile.avatarSeed
            premiumType: header.profile.premiumType
        }
    }
    Column {
        id: lines
        x: avatarButton.x + avatarButton.width + 16
        y: 16
        width: parent.width - x - 24
        spacing: 2

        Row {
            width: parent.width
            spacing: 4

            ColoredNameView {
                objectName: "profileName"
                width: Math.min(implicitWidth, parent.width - 48)
                name: header.profile.displayName
                nicknameColor: header.profile.nicknameColor
                premiumType: header.profile.premiumType
                size: Theme.fontHeadline
                weight: Font.Medium
                color: ProfileStyle.ink
                maximumLineCount: 2
            }
            EmojiStatusBadge {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                visible: header.profile.emojiAvatar !== ""
                emoji: header.profile.emojiAvatar
                size: 18
            }
            OfficialBadge {
                anchors.verticalCenter: parent.verticalCenter
                visible: header.profile.isOfficial
                size: 16
            }
        }
        Label {
            width: parent.width
            visible: text !== ""
            text: header.profile.nicknameLine
            size: Theme.fontBody
            color: ProfileStyle.secondary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Pressable {
            width: cloudLabel.implicitWidth
            height: cloudLabel.implicitHeight
            visible: header.profile.cloudId !== ""
            text: cloudLabel.text
            onClicked: header.profile.copy(header.profile.cloudId)
            Label { id: cloudLabel; text: header.profile.cloudIdLine; size: Theme.fontBody; color: ProfileStyle.secondary }
        }
        Pressable {
            width: Math.min(parent.width, userLabel.implicitWidth)
            height: userLabel.implicitHeight
            visible: header.profile.username !== "" && (header.profile.isCurrentUser || header.profile.cloudId === "")
            text: userLabel.text
            onClicked: header.profile.copy("@" + header.profile.username)
            Label {
                id: userLabel
                width: parent.width
                text: "@" + header.profile.username
                size: Theme.fontBody
                color: ProfileStyle.secondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
