import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views
import Jorvex.Wallet

// Tops the wallet up by hand through a receiving account, or online through a hosted cashier.
PreferencePage {
    id: page

    title: Texts.get("recharge")

    RechargePageState { id: recharge }

    Spinner { anchors.centerIn: parent; visible: recharge.loading }

    ScrollColumn {
        anchors { top: parent.top; left: parent.left; right: parent.right; bottom: footer.top }
        visible: !recharge.loading
        maxContentWidth: 560
        horizontalPadding: 16
        verticalPadding: 12
        spacing: 10

        Rectangle {
            width: parent.width
            height: noticeText.implicitHeight + 20
            radius: 10
            visible: recharge.notice !== ""
            color: WalletStyle.noticeTile

            Icon { x: 10; y: 10; name: "info"; size: Theme.fontTitle; color: WalletStyle.pending }
            Label { id: noticeText; x: 36; y: 10; width: parent.width - 46; text: recharge.notice; size: Theme.fontNote; wrapMode: Text.Wrap }
        }
        PreferenceCaption { visible: recharge.hasMethods; text: Texts.get("select_recharge_method") }
        Pressable {
            objectName: "rechargeMethod"
            width: parent.width
            height: 60
            radius: 12
            visible: recharge.hasMethods
            color: Theme.card
            text: recharge.methodName
            contentItem: Item {
                Icon { x: 14; anchors.verticalCenter: parent.verticalCenter; name: recharge.methodIcon; color: Theme.accent }
                Column {
                    x: 48
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 90

                    Label { width: parent.width; text: recharge.methodName; size: Theme.fontBodyLarge; elide: Text.ElideRight }
                    Label {
                        width: parent.width
                        visible: text !== ""
                        text: recharge.methodRemark
                        size: Theme.fontSmall
                        color: Theme.secondaryText
                        elide: Text.ElideRight
                    }
                }
                Icon { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } name: "chevron_right"; color: Theme.secondaryText }
            }
            onClicked: recharge.pickMethod()
        }
        Rectangle {
            width: parent.width
            height: info.implicitHeight + 28
            radius: 12
            visible: recharge.hasMethods
            color: Theme.card

            Column {
                id: info
                x: 16
                y: 14
                width: parent.width - 32
                spacing: 8

                Label { text: recharge.paymentTitle; size: Theme.fontBodyLarge; weight: Font.DemiBold }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: recharge.qrImage !== ""
                    width: 196
                    height: 196
                    radius: 8
                    color: Theme.paper

                    Picture {
                        id: qr
                        anchors.centerIn: parent
                        width: 180
                        height: 180
                        fit: Picture.Contain
                        source: recharge.qrImage
                    }
                    Label {
                        anchors.centerIn: parent
                        visible: qr.status === Picture.Error
                        text: Texts.get("load_failed")
                        color: WalletStyle.faded
                    }
                    Pressable {
                        objectName: "rechargeQr"
                        anchors.fill: parent
                        radius: parent.radius
                        tinted: false
                        text: Texts.get("view_qr_code")
                        onClicked: Viewers.showPhotos([recharge.qrImage])
                    }
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: recharge.qrImage !== ""
                    text: Texts.pick("点击查看大图", "點擊查看大圖", "Tap to view full image")
                    size: Theme.fontSmall
                    color: Theme.secondaryText
                }
                Repeater {
                    model: recharge.accountRows

                    Item {
                        id: account

                        required property var modelData

                        width: info.width
                        height: 36

                        Label { anchors.verticalCenter: parent.verticalCenter; width: 110; text: account.modelData.label; size: Theme.fontNote; color: Theme.secondaryText; elide: Text.ElideRight }
                        Label {
                            x: 116
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - x - copyChip.width - 8
                            text: account.modelData.value
                            size: Theme.fontBody
                            elide: Text.ElideMiddle
                        }
                        TextButton {
                            id: copyChip
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            text: Texts.get("copy")
                            size: Theme.fontNote
                            onClicked: recharge.copy(account.modelData.value, account.modelData.label)
                        }
                    }
                }
                Label { text: recharge.limitText; size: Theme.fontSmall; color: Theme.secondaryText }
            }
        }
        PreferenceCaption { text: Texts.get("recharge_amount") }
        Rectangle {
            width: parent.width
            height: amounts.implicitHeight + 24
            radius: 12
            color: Theme.card

            Column {
                id: amounts
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10

                Grid {
                    id: tiles
                    width: parent.width
                    columns: 3
                    columnSpacing: 8
                    rowSpacing: 8

                    Repeater {
                        model: [10, 50, 100, 200, 500, 1000]

                        TextButton {
                            required property int modelData
                            required property int index

                            width: (tiles.width - 16) / 3
                            height: 44
                            text: "¥" + modelData
                            color: Theme.field
                            textColor: Theme.text
                            borderColor: recharge.presetIndex === index ? Theme.accent : "transparent"
                            onClicked: recharge.choosePreset(index)
                        }
                    }
                }
                Row {
                    width: parent.width
                    spacing: 6

                    Label { anchors.verticalCenter: parent.verticalCenter; text: "¥"; size: Theme.fontTitle }
                    TextField {
                        objectName: "rechargeAmount"
                        width: parent.width - 20
                        placeholderText: Texts.pick("输入其他金额", "輸入其他金額", "Enter another amount")
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: recharge.typedAmount
                        onTextEdited: {
                            recharge.setTypedAmount(text)
                            if (text !== recharge.typedAmount)
                                text = recharge.typedAmount
                        }
                    }
                }
            }
        }
        PreferenceCaption { visible: recharge.onlineShown; text: Texts.pick("在线支付（微信 / 支付宝）", "線上支付（微信 / 支付寶）", "Online Payment (WeChat / Alipay)") }
        Rectangle {
            width: parent.width
            height: online.implicitHeight + 24
            radius: 12
            visible: recharge.onlineShown
            color: Theme.card

            Column {
                id: online
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10

                Label {
                    width: parent.width
                    text: Texts.pick("直达官方收银台，适用于 Windows；需已设置支付密码", "直達官方收銀台，適用於 Windows；需已設定支付密碼",
                                     "Go directly to the official cashier for Windows; a payment password must be set.")
                    size: Theme.fontNote
                    color: Theme.secondaryText
                    wrapMode: Text.Wrap
                }
                Row {
                    width: parent.width
                    spacing: 10

                    FilledButton {
                        objectName: "payWechat"
                        visible: recharge.wechatEnabled
                        width: recharge.alipayEnabled ? (parent.width - 10) / 2 : parent.width
                        text: Texts.get("wechat_pay")
                        color: WalletStyle.wechat
                        enabled: recharge.canPay
                        onClicked: recharge.payOnline("wechat")
                    }
                    FilledButton {
                        objectName: "payAlipay"
                        visible: recharge.alipayEnabled
                        width: recharge.wechatEnabled ? (parent.width - 10) / 2 : parent.width
                        text: Texts.get("alipay")
                        color: WalletStyle.alipay
                        enabled: recharge.canPay
                        onClicked: recharge.payOnline("alipay")
                    }
                }
            }
        }
        PreferenceCaption { visible: recharge.hasMethods; text: Texts.pick("付款凭证", "付款憑證", "Payment Proof") }
        Rectangle {
            width: parent.width
            height: proof.implicitHeight + 24
            radius: 12
            visible: recharge.hasMethods
            color: Theme.card

            Column {
                id: proof
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10

                Pressable {
                    objectName: "proofArea"
                    width: parent.width
                    height: recharge.proofImage !== "" ? 160 : 90
                    radius: 10
                    color: Theme.field
                    enabled: !recharge.uploadingProof
                    text: Texts.get("upload_payment_screenshot")
                    contentItem: Item {
                        Spinner { anchors.centerIn: parent; visible: recharge.uploadingProof }
                        Column {
                            anchors.centerIn: parent
                            visible: !recharge.uploadingProof && recharge.proofImage === ""
                            spacing: 4

                            Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "add_photo_alternate"; color: Theme.secondaryText }
                            Label { anchors.horizontalCenter: parent.horizontalCenter; text: Texts.get("upload_payment_screenshot"); size: Theme.fontNote }
                            Label { anchors.horizontalCenter: parent.horizontalCenter; text: Texts.pick("支持 jpg、png 格式", "支援 jpg、png 格式", "Supports JPG and PNG"); size: Theme.fontCaption; color: Theme.secondaryText }
                        }
                        Picture {
                            anchors.fill: parent
                            visible: recharge.proofImage !== ""
                            radius: 10
                            source: recharge.proofImage
                        }
                    }
                    onClicked: recharge.proofImage !== "" ? Viewers.showPhotos([recharge.proofImage]) : recharge.pickProof()
                }
                TextButton {
                    visible: recharge.proofImage !== ""
                    text: "×"
                    tip: Texts.get("remove")
                    onClicked: recharge.clearProof()
                }
                TextField {
                    width: parent.width
                    placeholderText: Texts.pick("转账备注（选填）", "轉帳備註（選填）", "Transfer note (optional)")
                    text: recharge.note
                    onTextEdited: recharge.note = text
                }
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.pick("当前余额 ¥", "目前餘額 ¥", "Current Balance ¥") + recharge.balance
            size: Theme.fontNote
            color: Theme.secondaryText
        }
    }
    Rectangle {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 72
        color: PreferenceSurface.canvas

        FilledButton {
            objectName: "submitRecharge"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 560)
            height: 48
            text: recharge.submitLabel
            enabled: recharge.canSubmit
            busy: recharge.submitting
            onClicked: recharge.submit()
        }
    }
}
