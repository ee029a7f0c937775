import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Wallet

// The ledger month by month, with the month's spending and income.
PreferencePage {
    id: page

    title: Texts.pick("交易记录", "交易記錄", "Transaction History")

    TransactionListPageState { id: ledger }

    Item {
        id: head
        width: parent.width
        height: 64

        TextButton {
            objectName: "ledgerMonth"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            text: ledger.monthLabel
            textColor: Theme.text
            weight: Font.DemiBold
            onClicked: ledger.pickMonth()
        }
        Column {
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }

            Label { objectName: "ledgerExpense"; anchors.right: parent.right; text: ledger.expense; size: Theme.fontNote; color: Theme.secondaryText }
            Label { objectName: "ledgerIncome"; anchors.right: parent.right; text: ledger.income; size: Theme.fontNote; color: Theme.secondaryText }
        }
    }
    TextButton {
        id: retry
        anchors { top: head.bottom; horizontalCenter: parent.horizontalCenter }
        visible: ledger.failed
        height: visible ? implicitHeight : 0
        text: Texts.get("transactions_load_failed_retry")
        textColor: Theme.danger
        onClicked: ledger.retry()
    }
    ListView {
        id: list
        FocusFollower { target: list }
        Accessible.role: Accessible.List
        Accessible.ignored: !visible
        objectName: "ledgerList"
        anchors { top: retry.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        spacing: 1
        model: ledger.rows
        visible: count > 0
        onContentYChanged: if (contentY + height >= contentHeight - 200) ledger.loadMore()

        delegate: Rectangle {
            id: row

            required property var modelData

            width: list.width
            height: 64
            color: Theme.card

            Rectangle {
                id: tile
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 10
                color: Theme.fade(row.modelData.colour, 0.12)

                Icon { anchors.centerIn: parent; name: row.modelData.icon; color: row.modelData.colour }
            }
            Column {
                anchors { left: tile.right; leftMargin: 12; right: amount.left; rightMargin: 12; verticalCenter: parent.verticalCenter }

                Label { width: parent.width; text: row.modelData.label; size: Theme.fontBodyLarge; elide: Text.ElideRight }
                Label {
                    width: parent.width
                    visible: text !== ""
                    text: row.modelData.remark
                    size: Theme.fontSmall
                    color: Theme.secondaryText
                    elide: Text.ElideRight
                }
            }
            Column {
                id: amount
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }

                Label {
                    anchors.right: parent.right
                    text: row.modelData.amount
                    size: Theme.fontSubtitle
                    weight: Font.DemiBold
                    color: row.modelData.income ? WalletStyle.income : Theme.text
                }
                Label { anchors.right: parent.right; text: row.modelData.time; size: Theme.fontSmall; color: Theme.secondaryText }
            }
        }
        footer: Item {
            width: list.width
            height: ledger.loading ? 48 : 0

            Spinner { anchors.centerIn: parent; visible: ledger.loading }
        }
    }
    Spinner {
        anchors.centerIn: list
        visible: ledger.loading && list.count === 0
    }
    EmptyState {
        anchors.centerIn: list
        visible: !ledger.loading && list.count === 0 && !ledger.failed
        icon: "receipt_long"
        title: Texts.pick("暂无交易记录", "暫無交易記錄", "No transaction history yet")
    }
}
