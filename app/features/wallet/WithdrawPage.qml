import QtQuick
import QtQuick.Controls.Basic as Controls
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Wallet

// Takes money out of the wallet by one of the server's methods and its payout form.
PreferencePage {
    id: page

    title: Texts.get("withdraw")

    WithdrawPageState { id: withdraw }

    ScrollColumn {
        anchors { top: parent.top; left: parent.left; right: parent.right; bottom: footer.top }
        maxContentWidth: 560
        horizontalPadding: 16
        verticalPadding: 12
        spacing: 12

        Rectangle {
            width: parent.width
            height: 76
            radius: 12
            color: Theme.card

            Icon { x: 16; anchors.verticalCenter: parent.verticalCenter; name: "account_balance_wallet"; size: 28; color: Theme.accent }
            Column {
                x: 56
                anchors.verticalCenter: parent.verticalCenter

                Label { text: Texts.pick("可提现余额", "可提現餘額", "Available Balance"); size: Theme.fontNote; color: Theme.secondaryText }
                Label { text: "¥" + withdraw.balance; size: Theme.fontTitleLarge; weight: Font.DemiBold }
            }
            TextButton {
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: Texts.pick("全部提现", "全部提現", "Withdraw All")
                onClicked: withdraw.withdrawAll()
            }
        }
        Rectangle {
            width: parent.width
            height: amountColumn.implicitHeight + 28
            radius: 12
            color: Theme.card

            Column {
                id: amountColumn
                x: 16
                y: 14
                width: parent.width - 32
                spacing: 6

                Label { text: Texts.pick("提现金额", "提現金額", "Withdrawal Amount"); size: Theme.fontNote; color: Theme.secondaryText }
                Row {
                    width: parent.width
                    spacing: 6

                    Label { anchors.verticalCenter: parent.verticalCenter; text: "¥"; size: 26; weight: Font.DemiBold }
                    TextField {
                        objectName: "withdrawAmount"
                        width: parent.width - 30
                        height: 52
                        size: 28
                        fill: "transparent"
                        placeholderText: "0.00"
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: withdraw.amount
                        onTextEdited: {
                            withdraw.amount = text
                            if (text !== withdraw.amount)
                                text = withdraw.amount
                        }
                    }
                }
                Label { visible: withdraw.hasMethod; text: withdraw.limitText; size: Theme.fontSmall; color: Theme.secondaryText }
            }
        }
        Rectangle {
            width: parent.width
            height: methodColumn.implicitHeight + 28
            radius: 12
            color: Theme.card

            Column {
                id: methodColumn
                x: 16
                y: 14
                width: parent.width - 32
                spacing: 10

                Label { text: Texts.pick("提现方式", "提現方式", "Withdrawal Method"); size: Theme.fontNote; color: Theme.secondaryText }
                Pressable {
                    objectName: "withdrawMethod"
                    width: parent.width
                    height: 60
                    radius: 10
                    borderColor: withdraw.hasMethod ? Theme.fade(Theme.accent, 0.3) : Theme.outline
                    text: withdraw.methodName
                    contentItem: Item {
                        Icon { x: 12; anchors.verticalCenter: parent.verticalCenter; name: withdraw.methodIcon; color: Theme.accent }
                        Column {
                            x: 48
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 90

                            Label {
                                width: parent.width
                                text: withdraw.methodName
                                size: Theme.fontBodyLarge
                                color: withdraw.hasMethod ? Theme.text : Theme.secondaryText
                                elide: Text.ElideRight
                            }
                            Label { visible: withdraw.hasMethod; text: withdraw.feeText; size: Theme.fontSmall; color: Theme.secondaryText }
                        }
                        Icon { anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter } name: "expand_more"; color: Theme.secondaryText }
                    }
                    onClicked: withdraw.pickMethod()
                }
                Label {
                    visible: withdraw.hasMethod && withdraw.fields.length > 0
                    text: Texts.pick("收款信息", "收款資訊", "Payout Info")
                    size: Theme.fontNote
                    color: Theme.secondaryText
                }
                Repeater {
                    model: withdraw.fields

                    Column {
                        id: field

                        required property var modelData
                        readonly property string error: withdraw.errors[modelData.key] ?? ""

                        width: methodColumn.width
                        spacing: 4

                        Label { text: field.modelData.label; size: Theme.fontSmall; color: Theme.secondaryText }
                        // Made only for a field that is a choice: a hidden one would still be offered to a screen
                        // reader.
                        Loader {
                            width: parent.width
                            active: field.modelData.type === 5
                            visible: active
                            sourceComponent: Controls.ComboBox {
                                model: field.modelData.options
                                displayText: currentIndex < 0 ? field.modelData.hint : currentText
                                currentIndex: field.modelData.options.indexOf(field.modelData.value)
                                onActivated: (index) => withdraw.setValue(field.modelData.key, field.modelData.options[index])
                            }
                        }
                        TextField {
                            objectName: "withdrawField_" + field.modelData.key
                            width: parent.width
                            visible: field.modelData.type !== 5
                            placeholderText: field.modelData.hint
                            text: field.modelData.value
                            borderColor: field.error !== "" ? Theme.error : "transparent"
                            maximumLength: field.modelData.maxLength > 0 ? field.modelData.maxLength
                                         : field.modelData.type === 1 ? 11 : 32767
                            validator: RegularExpressionValidator {
                                regularExpression: field.modelData.type === 1 || field.modelData.type === 2 || field.modelData.type === 4
                                    ? /[0-9]*/ : field.modelData.type === 3 ? /[0-9Xx]*/ : /.*/
                            }
                            onTextEdited: withdraw.setValue(field.modelData.key, text)
                        }
                        Label { visible: field.error !== ""; text: field.error; size: Theme.fontSmall; color: Theme.error }
                    }
                }
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: withdraw.hasMethod
            text: withdraw.feeText
            size: Theme.fontSmall
            color: Theme.secondaryText
        }
    }
    Rectangle {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 72
        color: PreferenceSurface.canvas

        FilledButton {
            objectName: "submitWithdraw"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 560)
            height: 48
            text: withdraw.submitLabel
            enabled: withdraw.canSubmit
            busy: withdraw.submitting
            onClicked: withdraw.submit()
        }
    }
}
