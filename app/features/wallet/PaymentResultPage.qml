import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Wallet

// Follows an online top-up until it is paid.
PreferencePage {
    id: page

    property string outTradeNo

    title: Texts.get("payment_result")
    // Back leads to the wallet, wherever the page was opened from.
    Nav.interceptsBack: true

    PaymentResultPageState { id: result }

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 420
        horizontalPadding: 16
        verticalPadding: 24
        spacing: 14

        Spinner { anchors.horizontalCenter: parent.horizontalCenter; visible: result.loading }
        Rectangle {
            readonly property color tone: result.status === "paid" ? WalletStyle.income : result.status === "failed" ? WalletStyle.failed
                                        : result.status === "closed" ? WalletStyle.closed : WalletStyle.waiting

            anchors.horizontalCenter: parent.horizontalCenter
            visible: !result.loading
            width: 72
            height: 72
            radius: 36
            color: Theme.fade(tone, 0.15)

            Icon {
                anchors.centerIn: parent
                size: 40
                color: parent.tone
                name: result.status === "paid" ? "check_circle" : result.status === "failed" ? "cancel"
                    : result.status === "closed" ? "do_not_disturb_on" : "hourglass_top"
            }
        }
        Label { objectName: "paymentHeadline"; visible: !result.loading; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: result.headline; size: Theme.fontTitleLarge; weight: Font.Bold; wrapMode: Text.Wrap }
        Label { visible: !result.loading; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: result.message; size: Theme.fontBody; color: Theme.secondaryText; wrapMode: Text.Wrap }
        Label { visible: text !== ""; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: result.countdownText; size: Theme.fontNote; color: WalletStyle.income }
        Rectangle {
            width: parent.width
            height: orderRows.implicitHeight + 16
            radius: 12
            visible: !result.loading && result.rows.length > 0
            color: Theme.card

            Column {
                id: orderRows
                x: 14
                y: 8
                width: parent.width - 28

                Repeater {
                    model: result.rows

                    Item {
                        required property var modelData

                        width: orderRows.width
                        height: 36

                        Label { anchors.verticalCenter: parent.verticalCenter; text: parent.modelData.label; size: Theme.fontNote; color: Theme.secondaryText }
                        Label {
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            width: parent.width * 0.6
                            horizontalAlignment: Text.AlignRight
                            text: parent.modelData.value
                            size: Theme.fontNote
                            weight: Font.DemiBold
                            elide: Text.ElideMiddle
                        }
                    }
                }
            }
        }
        FilledButton {
            width: parent.width
            text: result.paid ? Texts.pick("立即查看交易记录", "立即查看交易記錄", "View Transaction History Now")
                              : Texts.pick("查看交易记录", "查看交易記錄", "View Transaction History")
            onClicked: result.openLedger()
        }
        OutlinedButton { width: parent.width; text: Texts.pick("刷新状态", "重新整理狀態", "Refresh Status"); onClicked: result.refresh() }
        OutlinedButton {
            width: parent.width
            text: result.paid ? Texts.get("done") : Texts.pick("返回钱包", "返回錢包", "Back to Wallet")
            onClicked: result.backToWallet()
        }
    }
}
