import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Wallet

// "My wallet": the balance, what the server allows now, the unconfirmed debits and the latest top-ups.
PreferencePage {
    id: page

    property bool embedded: false

    title: Texts.get("my_wallet")
    inverse: true
    actions: IconButton {
        objectName: "refreshWallet"
        iconName: "refresh"
        iconColor: Theme.onFill
        tip: Texts.get("refresh")
        enabled: !wallet.refreshing
        onClicked: wallet.refresh()
    }

    WalletPageState { id: wallet }

    ScrollColumn {
        id: body

        anchors.fill: parent
        maxContentWidth: 560
        horizontalPadding: 16
        spacing: 12

        // The header spans the pane; what it holds, and everything below it, keeps to a readable width.
        Rectangle {
            objectName: "walletHeader"
            x: Math.round((parent.width - width) / 2)
            width: body.width
            height: header.implicitHeight + 36
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: WalletStyle.headerStart }
                GradientStop { position: 1; color: WalletStyle.headerEnd }
            }

            Column {
                id: header
                x: Math.round((parent.width - width) / 2)
                y: 18
                width: Math.min(parent.width - 36, 520)
                spacing: 10

                TextButton {
                    objectName: "balanceEye"
                    leftPadding: 0
                    text: Texts.pick("我的余额", "我的餘額", "Balance")
                    iconName: wallet.balanceShown ? "visibility" : "visibility_off"
                    textColor: WalletStyle.onHeader
                    Accessible.name: wallet.balanceShown ? Texts.pick("隐藏余额", "隱藏餘額", "Hide balance")
                                                         : Texts.pick("显示余额", "顯示餘額", "Show balance")
                    onClicked: wallet.balanceShown = !wallet.balanceShown
                }
                Label {
                    objectName: "walletHomeBalance"
                    width: parent.width
                    text: wallet.balance
                    size: 34
                    weight: Font.Bold
                    color: Theme.onFill
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.fontSubtitle
                }
                Row {
                    width: parent.width
                    spacing: 12

                    OutlinedButton {
                        width: (parent.width - parent.spacing) / 2
                        height: 46
                        text: Texts.get("withdraw")
                        textColor: Theme.onFill
                        borderColor: WalletStyle.headerLine
                        onClicked: wallet.showHelp(false)
                    }
                    FilledButton {
                        width: (parent.width - parent.spacing) / 2
                        height: 46
                        text: Texts.get("top_up")
                        color: Theme.paper
                        textColor: Theme.accent
                        onClicked: wallet.showHelp(true)
                    }
                }
                Label {
                    objectName: "walletRestriction"
                    width: parent.width
                    visible: text !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: wallet.restriction
                    size: Theme.fontNote
                    color: WalletStyle.headerNotice
                    wrapMode: Text.Wrap
                }
            }
        }
        PreferenceGroup {
            PreferenceRow {
                objectName: "walletTransactions"
                iconName: "receipt_long"
                title: Texts.pick("我的账单", "我的帳單", "Transactions")
                onClicked: wallet.openTransactions()
            }
            PreferenceRow {
                objectName: "walletPin"
                iconName: "password"
                title: Texts.pick("支付密码", "支付密碼", "Payment PIN")
                value: wallet.pinDetail
                onClicked: wallet.openPin()
            }
            PreferenceRow {
                iconName: "info"
                title: Texts.get("about_wallet")
                onClicked: wallet.showAbout()
            }
        }
        Repeater {
            model: wallet.pendingDebits

            Pressable {
                id: debit

                required property var modelData

                objectName: "pendingDebit"
                width: parent.width
                height: 64
                radius: 12
                color: WalletStyle.warningTile
                text: Texts.pick("扣款待核实，请勿重复支付", "扣款待核實，請勿重複支付", "Unconfirmed debit. Do not pay again.")
                contentItem: Item {
                    Icon { x: 14; anchors.verticalCenter: parent.verticalCenter; name: "warning_amber"; color: Theme.warning }
                    Column {
                        x: 48
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - check.width - 24

                        Label { width: parent.width; text: debit.text; size: Theme.fontBody; weight: Font.Medium; wrapMode: Text.Wrap }
                        Label { text: debit.modelData.label; size: Theme.fontSmall; color: Theme.secondaryText }
                    }
                    Label {
                        id: check
                        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                        text: Texts.pick("查单", "查單", "Check")
                        color: Theme.accentText
                        weight: Font.DemiBold
                    }
                }
                onClicked: wallet.checkDebit(modelData.requestId)
            }
        }
        Label {
            width: parent.width
            visible: text !== ""
            text: wallet.walletNotice
            size: Theme.fontNote
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
        Repeater {
            model: wallet.orders

            Rectangle {
                id: order

                required property var modelData

                width: parent.width
                height: orderColumn.implicitHeight + 24
                radius: 12
                color: Theme.card

                Column {
                    id: orderColumn
                    x: 14
                    y: 12
                    width: parent.width - 28 - hide.width
                    spacing: 4

                    Label { width: parent.width; text: order.modelData.title; size: Theme.fontBodyLarge; elide: Text.ElideRight }
                    Flow {
                        width: parent.width
                        spacing: 10

                        Label {
                            text: order.modelData.statusLabel
                            size: Theme.fontNote
                            color: order.modelData.status === "pending" ? WalletStyle.pending
                                 : order.modelData.status === "approved" ? Theme.success : Theme.error
                        }
                        Label { text: order.modelData.date; size: Theme.fontNote; color: Theme.secondaryText }
                    }
                    Label {
                        width: parent.width
                        visible: text !== ""
                        text: order.modelData.remark
                        size: Theme.fontNote
                        color: Theme.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
                TextButton {
                    id: hide
                    anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    text: Texts.pick("隐藏", "隱藏", "Hide")
                    textColor: Theme.danger
                    onClicked: wallet.hideOrder(order.modelData.id)
                }
            }
        }
        // The page's foot, below the last card.
        Item { width: 1; height: Theme.spaceXs }
    }
}
