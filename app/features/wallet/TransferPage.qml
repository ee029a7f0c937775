import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Wallet

// Pays money to the other person of a private chat. It closes with the created transfer's record.
PreferencePage {
    id: page

    property string chatId
    property string receiverId
    property string receiverName
    property var receiverAvatar

    title: Texts.get("transfer")

    TransferPageState { id: transfer }

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 560
        horizontalPadding: 16
        verticalPadding: 12
        spacing: 12

        MoneyHeader {
            name: page.receiverName
            avatar: page.receiverAvatar
            caption: Texts.pick("转账给", "轉帳給", "Transfer to")
            balance: transfer.balance
        }
        AmountCard {
            label: Texts.get("transfer_amount")
            amount: transfer.amount
            onClicked: transfer.editAmount()
        }
        TextField {
            objectName: "transferRemark"
            width: parent.width
            height: 48
            fill: Theme.card
            maximumLength: 50
            placeholderText: Texts.pick("添加转账说明", "新增轉帳說明", "Add transfer note")
            text: transfer.remark
            onTextEdited: transfer.remark = text
        }
        FilledButton {
            objectName: "sendTransfer"
            width: parent.width
            height: 48
            text: transfer.sendLabel
            enabled: transfer.canSend
            busy: transfer.sending
            onClicked: transfer.send()
        }
    }
}
