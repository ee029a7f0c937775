import QtQuick
import Jorvex.Auth
import Jorvex.I18n
import Jorvex.Qr
import Jorvex.Theme
import Jorvex.Views

// The code that a phone scans to sign this computer in.
Column {
    id: panel

    required property QrLoginState qr

    signal dismissed

    spacing: Theme.spaceS

    Rectangle {
        width: parent.width
        height: content.height
        radius: Theme.radiusL
        color: AuthStyle.qrFrame

        Column {
            id: content
            x: 16
            width: parent.width - 2 * x
            topPadding: Theme.spaceMl
            bottomPadding: 14
            spacing: Theme.spaceMl

            Label {
                width: parent.width
                height: 36
                text: Texts.pick("扫码登录", "掃碼登入", "QR Login")
                size: Theme.fontSubtitleLarge
                weight: Font.DemiBold

                IconButton {
                    anchors { right: parent.right; rightMargin: -6 }
                    iconName: "refresh"
                    tip: Texts.pick("刷新二维码", "重新整理 QR 碼", "Refresh QR Code")
                    enabled: panel.qr.agreed && !panel.qr.creating && !panel.qr.confirming
                    onClicked: panel.qr.refresh()
                }
            }
            CenteredLabel {
                text: Texts.pick("打开手机应用，使用扫一扫确认登录这台桌面设备", "打開手機應用，使用掃一掃確認登入這台桌面設備",
                                 "Open the mobile app and scan to confirm login on this desktop device")
                size: Theme.fontNote
                color: Theme.secondaryText
            }
            Rectangle {
                objectName: "qrSquare"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 196
                height: 196
                radius: Theme.radiusM
                color: Theme.paper

                QrCode { anchors { fill: parent; margins: Theme.spaceL } payload: panel.qr.qrText }
                Spinner { anchors.centerIn: parent; visible: panel.qr.creating; color: Theme.accent }
                Icon {
                    anchors.centerIn: parent
                    visible: !panel.qr.creating && panel.qr.qrText === ""
                    name: "qr_code_2"
                    size: 120
                    color: AuthStyle.qrPlaceholderIcon
                }
            }
            CenteredLabel {
                text: panel.qr.problem ? panel.qr.problem
                    : panel.qr.confirming ? Texts.pick("登录确认中...", "登入確認中...", "Signing in...")
                    : Texts.pick("二维码有效期 2 分钟", "QR 碼有效期 2 分鐘", "QR code valid for 2 minutes")
                size: Theme.fontNote
                color: panel.qr.problem ? Theme.error : panel.qr.confirming ? Theme.accentText : Theme.secondaryText
            }
        }
    }
    TextButton {
        anchors.horizontalCenter: parent.horizontalCenter
        size: Theme.fontBody
        text: Texts.get("login")
        onClicked: panel.dismissed()
    }
}
