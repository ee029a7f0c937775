import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

Rectangle {
    id: menu

    property bool desktop
    readonly property string current: desktop ? selection.current : ""

    function open(name: string, address: string) {
        desktop ? selection.select(name) : Nav.open(address);
    }

    objectName: "meMenu"
    color: desktop ? PreferenceSurface.canvas : SettingsStyle.menuCanvas

    OwnProfile { id: me }
    AccountSelection { id: selection }

    ScrollColumn {
        anchors.fill: parent
        spacing: Theme.spaceM

        Loader { width: parent.width; sourceComponent: menu.desktop ? header : card }
        Column {
            width: parent.width

            MineEntry {
                visible: me.showWallet
                iconName: "account_balance_wallet"
                accent: SettingsStyle.walletAccent
                text: Texts.get("my_wallet")
                selected: menu.current === "wallet"
                onClicked: menu.open("wallet", "/wallet")
            }
            MineEntry {
                objectName: "settings-edit-profile"
                divided: me.showWallet
                iconName: menu.desktop ? "edit" : "person"
                text: Texts.get("edit_my_profile")
                selected: menu.current === "edit"
                onClicked: menu.open("edit", "/settings/edit-profile")
            }
            MineEntry {
                visible: me.showMembership
                divided: true
                iconName: "workspace_premium"
                accent: SettingsStyle.membershipAccent
                text: Texts.pick("我的会员", "我的會員", "My membership")
                selected: menu.current === "membership"
                onClicked: menu.open("membership", "/membership")
            }
            MineEntry {
                visible: me.showMoments
                divided: true
                iconName: "photo_library"
                text: Texts.get("my_moments")
                onClicked: Nav.open("/my-moments")
            }
            MineEntry {
                visible: me.uuid !== ""
                divided: true
                iconName: "bookmark"
                text: Texts.get("favorites")
                onClicked: Nav.open("/favorites")
            }
        }
        Column {
            width: parent.width

            MineEntry {
                iconName: "qr_code"
                accent: SettingsStyle.qrAccent
                text: Texts.get("my_qr")
                selected: menu.current === "qr"
                onClicked: menu.open("qr", "/my-qr-code")
            }
            MineEntry {
                visible: me.uuid !== ""
                divided: true
                iconName: "share"
                accent: SettingsStyle.shareAccent
                text: Texts.get("share_app")
                selected: menu.current === "share"
                onClicked: menu.open("share", "/my-qr-code?share=app")
            }
        }
        MineEntry {
            iconName: "settings"
            accent: SettingsStyle.settingsAccent
            text: Texts.pick("功能设置", "功能設定", "Settings")
            selected: menu.current === "settings"
            onClicked: menu.open("settings", "/settings/list")
        }
        Item { width: 1; height: 24; visible: menu.desktop }
    }

    Component { id: card; UserProfileCard { profile: me } }
    Component {
        id: header

        Rectangle {
            height: overview.y + overview.height
            color: PreferenceSurface.paper

            Label { x: 16; height: 50; text: Texts.get("me"); size: Theme.fontSubtitleLarge; weight: Font.Medium; color: PreferenceSurface.ink }
            MineEntry {
                id: overview
                y: 50
                iconName: "person"
                text: Texts.get("profile")
                selected: menu.current === "overview"
                onClicked: selection.select("overview")
            }
        }
    }
}
