import QtQuick
import Jorvex.Auth
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

SheetFrame {
    id: sheet

    objectName: "accountSwitcher"
    implicitHeight: body.y + body.implicitHeight
    Accessible.name: heading.text
    Nav.interceptsBack: switcher.busy

    AccountSwitcherSheetState { id: switcher }

    Rectangle { anchors.horizontalCenter: parent.horizontalCenter; y: 8; width: 36; height: 4; radius: Theme.radiusTiny; color: Theme.outline }
    CenteredLabel {
        id: heading
        y: 12
        height: 48
        text: Texts.get("switch_account")
        size: Theme.fontSubtitleLarge
        weight: Font.DemiBold

        IconButton {
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            enabled: !switcher.busy
            iconName: "close"
            tip: Texts.get("close")
            onClicked: Nav.close()
        }
        Spinner {
            anchors { right: parent.right; rightMargin: 18; verticalCenter: parent.verticalCenter }
            visible: switcher.busy
            size: 18
        }
    }
    Divider { y: body.y - 1; width: parent.width }
    ScrollColumn {
        id: body
        y: heading.y + heading.height + 1
        width: parent.width
        height: parent.height - y

        Repeater {
            model: switcher.accounts

            Pressable {
                id: entry

                required property savedAccountRow row

                width: body.width
                height: 66
                text: row.name || Texts.get("account")
                tinted: !switcher.busy
                onClicked: switcher.switchTo(row.uuid)

                AvatarView {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    size: 44
                    name: entry.text
                    avatar: entry.row.avatar
                    colorSeed: entry.row.uuid
                    selected: entry.row.isCurrent
                }
                Column {
                    x: 72
                    anchors.verticalCenter: parent.verticalCenter
                    width: entry.width - x - 60

                    Label { width: parent.width; text: entry.text; size: Theme.fontSubtitle; weight: Font.Medium; maximumLineCount: 1 }
                    Label { width: parent.width; visible: text !== ""; text: entry.row.account; size: Theme.fontNote; color: Theme.secondaryText; maximumLineCount: 1 }
                }
                Icon { anchors.centerIn: remove; visible: entry.row.isCurrent; name: "check"; color: Theme.accentText }
                IconButton {
                    id: remove
                    anchors { right: parent.right; rightMargin: Theme.spaceL; verticalCenter: parent.verticalCenter }
                    visible: !entry.row.isCurrent
                    iconName: "remove_circle_outline"
                    iconSize: Theme.fontTitleLarge
                    iconColor: Theme.secondaryText
                    tip: Texts.get("remove")
                    onClicked: switcher.removeAccount(entry.row.uuid)
                }
                Divider { x: 72; anchors.bottom: parent.bottom; width: entry.width - x }
            }
        }
        Column {
            x: 16
            width: parent.width - 2 * x
            topPadding: 14
            bottomPadding: 14
            spacing: Theme.spaceS
            enabled: !switcher.busy

            OutlinedButton {
                width: parent.width
                height: 44
                iconName: "person_add"
                text: Texts.pick("添加账号", "新增帳號", "Add account")
                onClicked: switcher.logoutCurrent()
            }
            TextButton {
                width: parent.width
                height: 44
                text: Texts.pick("退出当前账号", "登出目前帳號", "Sign out of this account")
                textColor: Theme.danger
                onClicked: switcher.logoutCurrent()
            }
        }
    }
}
