import QtQuick
import Jorvex.I18n
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

// Who sees and finds the user, how the account is kept safe, and the way to end it.
PreferencePage {
    id: page

    // In the shell's settings panel, which gives the page its frame and title.
    property bool embedded: false

    objectName: "PrivacySettingsPage"
    title: privacy.title
    bar.visible: !embedded

    PrivacySettingsPageState { id: privacy }

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 680
        verticalPadding: Theme.spaceM
        spacing: Theme.spaceS

        PreferenceCaption { visible: privacy.showsTitles; text: Texts.get("privacy") }
        PreferenceGroup {
            visible: privacy.showsPrivacy

            PreferenceRow { objectName: "lastSeenRow"; title: Texts.get("online_status"); value: privacy.lastSeenText; onClicked: privacy.chooseLastSeen() }
            PreferenceRow { objectName: "phoneRow"; title: Texts.get("phone_number"); value: privacy.phoneText; onClicked: privacy.choosePhone() }
            PreferenceSwitchRow {
                objectName: "phoneSearch"
                title: Texts.pick("允许手机号搜索", "允許手機號搜尋", "Allow phone search")
                subtitle: Texts.pick("关闭后，其他用户无法通过手机号搜索到你", "關閉後，其他使用者無法透過手機號搜尋到你",
                                     "When off, others cannot find you by phone number")
                selected: privacy.allowPhoneSearch
                onClicked: privacy.setAllowPhoneSearch(!selected)
            }
            PreferenceSwitchRow {
                objectName: "shortIdSearch"
                title: Texts.pick("允许平台短号搜索", "允許平台短號搜尋", "Allow short ID search")
                subtitle: Texts.pick("关闭后，其他用户无法通过平台短号搜索到你", "關閉後，其他使用者無法透過平台短號搜尋到你",
                                     "When off, others cannot find you by short ID")
                selected: privacy.allowShortIdSearch
                onClicked: privacy.setAllowShortIdSearch(!selected)
            }
        }
        PreferenceCaption { visible: privacy.showsPrivacy; text: Texts.get("privacy_hint") }

        PreferenceCaption { visible: privacy.showsTitles; text: Texts.get("security") }
        PreferenceGroup {
            visible: privacy.showsSecurity

            PreferenceSwitchRow {
                objectName: "deviceLock"
                title: Texts.pick("设备锁", "裝置鎖", "Device Lock")
                subtitle: Texts.pick("开启后，新设备登录需要短信验证手机号", "開啟後，新裝置登入需要簡訊驗證手機號",
                                     "When enabled, new device sign-ins require SMS verification")
                selected: privacy.deviceLock
                onClicked: privacy.setDeviceLock(!selected)
            }
            PreferenceRow {
                objectName: "passwordRow"
                title: Texts.get("reset_password_by_sms")
                value: Texts.pick("通过短信验证码修改", "透過簡訊驗證碼修改", "Change it with an SMS verification code")
                onClicked: privacy.changePassword()
            }
        }
        PreferenceGroup {
            visible: privacy.showsSecurity

            PreferenceRow { objectName: "sessionsRow"; title: Texts.get("active_sessions"); value: privacy.sessionsText; onClicked: privacy.openDevices() }
            PreferenceRow {
                title: Texts.get("terminate_all_other_devices")
                titleColor: SettingsStyle.danger
                showChevron: false
                onClicked: privacy.endOtherSessions()
            }
        }
        PreferenceGroup {
            visible: privacy.showsPrivacy

            PreferenceRow { objectName: "blockedRow"; title: Texts.get("blocked_users"); value: privacy.blockedText; onClicked: privacy.openBlocked() }
        }
        PreferenceGroup {
            visible: privacy.showsSecurity

            PreferenceRow {
                title: Texts.get("delete_my_account")
                titleColor: SettingsStyle.danger
                showChevron: false
                onClicked: privacy.deleteAccount()
            }
        }
        Item { width: 1; height: 80 }
    }
}
