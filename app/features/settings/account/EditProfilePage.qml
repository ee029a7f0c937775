import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

// The own profile: photo, names, codes, phone and signature. "Done" saves the login name.
PreferencePage {
    id: page

    // In the account pane, which gives the page its frame and title.
    property bool embedded: false

    objectName: "EditProfilePage"
    title: Texts.get("profile")
    bar.visible: !embedded
    actions: DoneButton { visible: !page.embedded }

    EditProfilePageState { id: profile }

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 680
        verticalPadding: Theme.spaceM
        spacing: Theme.spaceS

        Item {
            width: parent.width
            height: inner.height
            visible: page.embedded

            DoneButton { id: inner; anchors.right: parent.right; enabled: !profile.saving }
        }
        PremiumCard {
            width: parent.width
            visible: profile.premiumType !== ""
            premiumType: profile.premiumType
            colors: PremiumThemeTokens.isYearly(profile.premiumType) ? SettingsStyle.premiumYearly
                  : profile.premiumType === "quarterly" ? SettingsStyle.premiumQuarterly : SettingsStyle.premiumMonthly

            Row {
                spacing: Theme.spaceM

                Icon { name: "auto_awesome"; color: Theme.onFill; size: Theme.fontTitleLarge }
                Column {
                    width: page.width - 120
                    Label { text: "Premium Identity"; color: Theme.onFill; weight: Font.DemiBold; size: Theme.fontSubtitle }
                    Label {
                        width: parent.width
                        text: Texts.pick("你的头像、昵称与聊天消息已启用高级会员视觉效果。", "你的頭像、暱稱與聊天訊息已啟用高級會員視覺效果。",
                                         "Your avatar, display name, and chat messages now use premium visuals.")
                        color: Theme.onFill
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
        PreferenceGroup {
            PreferenceRow {
                objectName: "profile-avatar"
                implicitHeight: 76
                title: Texts.get("avatar")
                enabled: !profile.saving
                onClicked: profile.changeAvatar()

                trailing: AvatarView {
                    size: 56
                    name: profile.name
                    colorSeed: profile.uuid
                    avatar: profile.avatar
                    premiumType: profile.premiumType
                }
            }
            PreferenceRow {
                objectName: "profile-nickname"
                title: Texts.get("nickname")
                value: profile.nickname
                onClicked: profile.editNickname()
            }
            PreferenceRow { title: Texts.get("qr_code"); onClicked: profile.showQr() }
            PreferenceRow {
                visible: profile.publicId !== ""
                title: Texts.get("public_id_label")
                value: profile.publicId
                inert: true
            }
            Item {
                width: parent.width
                height: 56

                Label {
                    id: usernameLabel
                    x: 15
                    height: parent.height
                    text: Texts.get("username")
                    size: Theme.fontSubtitle
                    weight: Font.Medium
                    color: PreferenceSurface.ink
                }
                TextField {
                    id: username
                    objectName: "profile-username"
                    anchors { left: usernameLabel.right; leftMargin: Theme.spaceM; right: status.left; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                    fill: "transparent"
                    horizontalAlignment: TextInput.AlignRight
                    // Once: what the user types is theirs.
                    Component.onCompleted: text = profile.initialUsername
                    placeholderText: Texts.get("username")
                    readOnly: profile.saving
                    maximumLength: 20
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhLatinOnly
                    validator: RegularExpressionValidator { regularExpression: /[a-zA-Z0-9_]*/ }
                    accessibleName: usernameLabel.text
                    onTextChanged: profile.usernameEdited(text)
                    onCursorPositionChanged: profile.usernameEdited(text)
                    onAccepted: profile.save(text)
                }
                UsernameStatus {
                    id: status
                    anchors { right: copy.left; verticalCenter: parent.verticalCenter }
                    check: profile.usernameCheck.state
                }
                IconButton {
                    id: copy
                    anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                    iconName: "content_copy"
                    iconSize: Theme.fontSubtitle
                    iconColor: PreferenceSurface.muted
                    tip: Texts.get("copy")
                    onClicked: profile.copyUsername(username.text)
                }
            }
            PreferenceRow {
                objectName: "profile-phone"
                title: Texts.get("phone_number")
                value: profile.phone
                onClicked: profile.changePhone()
            }
            PreferenceRow {
                objectName: "profile-bio"
                title: Texts.get("signature")
                value: profile.bio
                onClicked: profile.editSignature()
            }
        }
        PreferenceGroup {
            PreferenceRow { title: Texts.get("your_color"); onClicked: Nav.open("/settings/personalization") }
            PreferenceRow { objectName: "profile-invite"; title: Texts.get("invite_friends"); onClicked: profile.copyInviteLink() }
        }
        Item { width: 1; height: 60 }
    }

    component DoneButton: TextButton {
        objectName: "done"
        text: Texts.get("done")
        onClicked: profile.save(username.text)
    }
    // A spinner while the server is asked, then a green check or a red cross.
    component UsernameStatus: Item {
        id: mark

        property int check

        width: check === ProfileUsernameCheck.Unchanged || check === ProfileUsernameCheck.Unknown ? 0 : 24
        height: 24

        Spinner { anchors.centerIn: parent; visible: mark.check === ProfileUsernameCheck.Checking; size: 20 }
        Rectangle {
            objectName: mark.check === ProfileUsernameCheck.Available ? "usernameAvailable" : "usernameTaken"
            anchors.centerIn: parent
            visible: mark.check === ProfileUsernameCheck.Available || mark.check === ProfileUsernameCheck.Taken
            width: 22
            height: 22
            radius: 11
            color: mark.check === ProfileUsernameCheck.Available ? SettingsStyle.usernameFree : SettingsStyle.usernameTaken
            scale: visible ? 1 : 0

            Behavior on scale { enabled: mark.check === ProfileUsernameCheck.Available; NumberAnimation { duration: 300; easing.type: Easing.OutElastic } }
            Icon { anchors.centerIn: parent; name: mark.check === ProfileUsernameCheck.Available ? "check" : "close"; size: Theme.fontBody; color: Theme.onFill }
        }
    }
}
