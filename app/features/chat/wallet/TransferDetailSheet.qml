pragma ComponentBehavior: Bound

import QtQuick
import Jorvex.ChatWallet
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// A transfer: its amount and direction, status, note, time and id; the receiver of a pending one accepts
// or returns it here.
Item {
    id: root

    objectName: "transferSheet"
    // 65 hundredths of the window, or what the transfer needs when the window is short: the actions never
    // cover its rows.
    implicitHeight: Math.min(Window.height, Math.max(0.65 * Window.height,
        top.height + rows.anchors.topMargin + rows.height + (error.visible ? error.height + Theme.spaceM : 0)
        + Theme.spaceL + 48 + Theme.spaceXl))

    TransferDetailSheetState { id: transfer }

    SheetFrame {
        id: sheet
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, 480)
        height: root.height
        clip: true
        Accessible.name: transfer.direction

        Rectangle {
            id: top
            width: parent.width
            height: 190
            radius: sheet.radius
            color: transfer.accepted ? ChatWalletStyle.accepted : ChatWalletStyle.transfer

            // Only the sheet's top corners are round.
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
        }
        IconButton {
            objectName: "closeSheet"
            anchors { right: parent.right; rightMargin: Theme.spaceS; top: parent.top; topMargin: Theme.spaceS }
            iconName: "close"
            iconColor: ChatWalletStyle.onCard
            tip: Texts.get("close")
            onClicked: Nav.close()
        }
        Column {
            y: 24
            width: parent.width
            spacing: Theme.spaceS

            Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "currency_exchange"; size: 44; color: ChatWalletStyle.onCard }
            Label {
                objectName: "transferAmount"
                anchors.horizontalCenter: parent.horizontalCenter
                text: transfer.amount
                size: 34
                weight: Font.Bold
                color: ChatWalletStyle.onCard
            }
            Label {
                width: parent.width - 32
                x: 16
                horizontalAlignment: Text.AlignHCenter
                text: transfer.direction
                color: ChatWalletStyle.onCardFaint
            }
        }
        Column {
            id: rows
            anchors { top: top.bottom; topMargin: Theme.spaceM }
            x: 16
            width: parent.width - 32

            component DetailRow: Item {
                id: detailRow

                property string label
                property string value
                property color valueColor: Theme.text
                property string valueName
                // A value of the sender's own words runs on over lines instead of being cut.
                property bool wraps: false

                width: rows.width
                height: Math.max(44, valueLabel.height + 2 * Theme.spaceM)

                Label { height: 44; text: detailRow.label; color: Theme.secondaryText }
                Label {
                    id: valueLabel
                    objectName: detailRow.valueName
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: Math.min(implicitWidth, parent.width * 0.62)
                    horizontalAlignment: Text.AlignRight
                    text: detailRow.value
                    color: detailRow.valueColor
                    wrapMode: detailRow.wraps ? Text.Wrap : Text.NoWrap
                }
                Divider { anchors.bottom: parent.bottom; width: parent.width }
            }

            DetailRow {
                label: Texts.pick("当前状态", "目前狀態", "Status")
                value: transfer.statusText
                valueName: "transferStatus"
                valueColor: transfer.status === "accepted" ? ChatWalletStyle.accepted
                    : transfer.status === "returned" ? ChatWalletStyle.returned
                    : transfer.status === "pending" ? ChatWalletStyle.waiting : ChatWalletStyle.idle
            }
            DetailRow {
                visible: transfer.remark !== ""
                label: Texts.pick("转账说明", "轉帳說明", "Transfer Note")
                value: transfer.remark
                wraps: true
            }
            DetailRow { label: Texts.pick("转账时间", "轉帳時間", "Transfer Time"); value: transfer.time }
            DetailRow { label: Texts.pick("转账单号", "轉帳單號", "Transfer ID"); value: transfer.shortId }
        }
        Label {
            id: error
            anchors { top: rows.bottom; topMargin: Theme.spaceM }
            x: 16
            width: parent.width - 32
            visible: transfer.errorText !== ""
            text: transfer.errorText
            wrapMode: Text.Wrap
            color: Theme.error
        }
        Row {
            anchors { bottom: parent.bottom; bottomMargin: Theme.spaceXl; horizontalCenter: parent.horizontalCenter }
            spacing: Theme.spaceL
            visible: transfer.showsActions

            OutlinedButton {
                objectName: "returnTransfer"
                width: (sheet.width - 32 - Theme.spaceL) / 3
                text: Texts.pick("退还", "退還", "Return")
                enabled: !transfer.busy
                onClicked: transfer.reject()
            }
            FilledButton {
                objectName: "acceptTransfer"
                width: 2 * (sheet.width - 32 - Theme.spaceL) / 3
                text: Texts.pick("确认收款", "確認收款", "Accept Transfer")
                color: ChatWalletStyle.accepted
                enabled: !transfer.busy
                busy: transfer.busy
                onClicked: transfer.accept()
            }
        }
        Rectangle {
            objectName: "acceptedBanner"
            anchors { bottom: parent.bottom; bottomMargin: Theme.spaceXl; horizontalCenter: parent.horizontalCenter }
            width: sheet.width - 32
            height: 48
            radius: Theme.radiusM
            visible: transfer.accepted
            color: Theme.fade(ChatWalletStyle.accepted, 0.12)

            Icon { id: check; x: 16; anchors.verticalCenter: parent.verticalCenter; name: "check_circle"; size: Theme.fontHeadline; color: ChatWalletStyle.accepted }
            Label {
                anchors { left: check.right; leftMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                text: Texts.get("money_received") + " " + transfer.amount
                color: ChatWalletStyle.accepted
                weight: Font.DemiBold
            }
        }
    }
}
