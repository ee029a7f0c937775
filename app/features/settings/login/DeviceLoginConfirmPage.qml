import QtQuick
import Jorvex.I18n
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

// The approval of a desktop's sign-in, after its QR code was scanned here.
PreferencePage {
    id: page

    objectName: "DeviceLoginConfirmPage"
    title: Texts.get("confirm_login")
    color: SettingsStyle.loginCanvas

    DeviceLoginConfirmPageState { id: login }

    Rectangle {
        id: card
        x: Math.round((parent.width - width) / 2)
        y: Theme.spaceXl
        width: Math.min(420, parent.width - 2 * Theme.spaceXl)
        height: body.height + 2 * Theme.spaceXxl
        radius: Theme.radiusXl
        color: SettingsStyle.loginCard
        border.color: PreferenceSurface.line

        Spinner { anchors.centerIn: parent; visible: login.loading }
        Column {
            id: body
            x: Theme.spaceXxl
            y: Theme.spaceXxl
            width: parent.width - 2 * x
            spacing: Theme.spaceM
            visible: !login.loading

            // A failure, an expired code or one that was approved already: a mark, a line and one way on.
            Column {
                width: parent.width
                spacing: Theme.spaceM
                visible: login.error !== "" || login.status === "expired" || login.status === "confirmed"

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 48
                    name: login.error !== "" ? "error" : login.status === "expired" ? "qr_code_2" : "check_circle"
                    color: login.error !== "" ? SettingsStyle.danger : login.status === "expired" ? SettingsStyle.endAll : SettingsStyle.usernameFree
                }
                CenteredLabel {
                    width: parent.width
                    text: login.error !== "" ? login.error
                        : login.status === "expired" ? Texts.pick("该二维码已过期，请在桌面端刷新后重新扫描", "此 QR Code 已過期，請在桌面端重新整理後再掃描",
                                                                  "This QR code has expired. Refresh it on desktop and scan again.")
                        : Texts.pick("这台设备已经确认登录", "這台裝置已確認登入", "This device has already been confirmed")
                    wrapMode: Text.Wrap
                }
                FilledButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: login.error !== ""
                    text: Texts.get("retry")
                    onClicked: login.reload()
                }
                OutlinedButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: login.error === ""
                    text: login.status === "expired" ? Texts.get("back") : Texts.get("close")
                    onClicked: login.decline()
                }
            }
            Column {
                width: parent.width
                spacing: Theme.spaceM
                visible: login.error === "" && login.status !== "expired" && login.status !== "confirmed"

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72
                    height: 72
                    radius: 20
                    color: SettingsStyle.loginIconBack

                    Icon { anchors.centerIn: parent; name: login.knownDesktop ? "computer" : "devices"; size: 36; color: SettingsStyle.loginIcon }
                }
                CenteredLabel { width: parent.width; text: Texts.pick("确认登录这台设备？", "確認登入這台裝置？", "Confirm login for this device?"); size: Theme.fontTitle; weight: Font.DemiBold; wrapMode: Text.Wrap }
                CenteredLabel {
                    width: parent.width
                    text: Texts.pick("请确认这是你本人正在操作的桌面设备", "請確認這是你本人正在操作的桌面裝置",
                                     "Please confirm that this is the desktop device you are currently using")
                    color: PreferenceSurface.muted
                    wrapMode: Text.Wrap
                }
                InfoTile { label: Texts.pick("设备名称", "裝置名稱", "Device Name"); value: login.deviceName }
                InfoTile { label: Texts.pick("设备类型", "裝置類型", "Device Type"); value: login.deviceType }
                InfoTile { visible: login.deviceIp !== ""; label: Texts.pick("设备 IP", "裝置 IP", "Device IP"); value: login.deviceIp }
                Row {
                    width: parent.width
                    spacing: Theme.spaceM

                    OutlinedButton {
                        width: (parent.width - parent.spacing) / 2
                        enabled: !login.confirming
                        text: Texts.get("cancel")
                        onClicked: login.decline()
                    }
                    FilledButton {
                        objectName: "confirmLogin"
                        width: (parent.width - parent.spacing) / 2
                        enabled: !login.confirming
                        busy: login.confirming
                        text: Texts.get("confirm_login")
                        onClicked: login.confirm()
                    }
                }
            }
        }
    }

    component InfoTile: Rectangle {
        id: tile

        property string label
        property string value

        width: parent.width
        height: lines.height + 2 * Theme.spaceM
        radius: 14
        color: SettingsStyle.loginTile

        Column {
            id: lines
            x: Theme.spaceL
            y: Theme.spaceM
            width: parent.width - 2 * x

            Label { text: tile.label; size: Theme.fontNote; color: PreferenceSurface.muted }
            Label { width: parent.width; text: tile.value; size: Theme.fontSubtitle; weight: Font.DemiBold; wrapMode: Text.Wrap }
        }
    }
}
