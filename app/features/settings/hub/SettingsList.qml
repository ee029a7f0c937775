import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

PreferencePage {
    objectName: "settingsList"
    title: Texts.get("settings")

    SettingsListState { id: settings }

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 680
        spacing: Theme.spaceM

        PreferenceGroup {
            Link { title: Texts.get("account_security"); address: "/settings/security" }
        }
        PreferenceGroup {
            PreferenceRow { title: Texts.get("language"); onClicked: settings.chooseLanguage() }
            Link { title: Texts.get("font_size"); address: "/settings/font-size" }
            Link { title: Texts.get("notification_settings"); address: "/settings/notifications" }
            Link { title: Texts.get("privacy"); address: "/settings/privacy" }
        }
        PreferenceGroup {
            Link { title: Texts.get("data_storage"); address: "/settings/data-storage" }
            Link { title: Texts.get("chat_settings"); address: "/settings/chat-settings" }
            Link { title: Texts.get("devices"); value: settings.devicesText; address: "/settings/devices" }
            PreferenceRow { title: Texts.get("appearance"); value: settings.themeText; onClicked: settings.chooseTheme() }
            Link { title: Texts.get("about"); address: "/settings/about" }
            Link { title: Texts.get("content_credits"); address: "/settings/credits" }
        }
        PreferenceGroup {
            Link { title: Texts.get("stickers_emoji"); address: "/settings/stickers" }
            Link { title: Texts.pick("帮助中心", "幫助中心", "Help Center"); address: "/settings/help" }
        }
        Column {
            width: parent.width
            topPadding: Theme.spaceS

            PreferenceGroup {
                PreferenceRow { title: Texts.get("switch_account"); onClicked: settings.switchAccount() }
            }
        }
        TextButton {
            width: parent.width
            height: 56
            radius: 0
            color: PreferenceSurface.paper
            textColor: SettingsStyle.signOut
            weight: Font.DemiBold
            iconName: "logout"
            iconSize: Theme.fontSubtitleLarge
            text: Texts.pick("退出登录", "退出登入", "Logout")
            onClicked: settings.signOut()
        }
        CenteredLabel {
            topPadding: Theme.spaceMl
            bottomPadding: 32
            text: settings.versionLine
            size: Theme.fontNote
            color: SettingsStyle.versionNote
        }
    }

    component Link: PreferenceRow {
        property string address

        onClicked: Nav.open(address)
    }
}
