import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Wallet

// Pays a red packet into a private or group chat. It closes with the created packet's record.
PreferencePage {
    id: page

    property string chatId
    property string chatName
    property var avatar
    property bool isGroup: false
    readonly property color accent: WalletStyle.redPacket

    title: isGroup ? Texts.pick("发群红包", "發群紅包", "Group Red Packet") : Texts.pick("发红包", "發紅包", "Send Red Packet")

    SendRedPacketPageState { id: packet }

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 560
        horizontalPadding: 16
        verticalPadding: 12
        spacing: 12

        MoneyHeader {
            name: page.chatName
            avatar: page.avatar
            caption: page.isGroup ? Texts.pick("群红包", "群紅包", "Group Packet") : Texts.pick("发给", "發給", "Send to")
            balance: packet.balance
        }
        AmountCard {
            label: Texts.get("red_packet_amount")
            amount: packet.amount
            onClicked: packet.editAmount()
        }
        Rectangle {
            width: parent.width
            height: 52
            radius: 12
            visible: page.isGroup
            color: Theme.card

            Label { x: 16; anchors.verticalCenter: parent.verticalCenter; text: Texts.pick("红包个数", "紅包個數", "Packet Count"); size: Theme.fontBodyLarge }
            TextField {
                objectName: "packetCount"
                anchors { right: suffix.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
                width: 90
                horizontalAlignment: TextInput.AlignRight
                fill: "transparent"
                placeholderText: "1"
                text: packet.count
                validator: RegularExpressionValidator { regularExpression: /[0-9]{0,3}/ }
                onTextEdited: packet.count = text
            }
            Label {
                id: suffix
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                text: Texts.pick(" 个", " 個", "")
                size: Theme.fontBodyLarge
            }
        }
        Rectangle {
            width: parent.width
            height: 52
            radius: 12
            visible: page.isGroup
            color: Theme.card

            Label { x: 16; anchors.verticalCenter: parent.verticalCenter; text: Texts.pick("红包类型", "紅包類型", "Packet Type"); size: Theme.fontBodyLarge }
            Row {
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 8

                Repeater {
                    model: [{ lucky: true, label: Texts.pick("拼手气", "拼手氣", "Lucky") },
                            { lucky: false, label: Texts.pick("普通", "普通", "Normal") }]

                    TextButton {
                        required property var modelData
                        readonly property bool chosen: packet.lucky === modelData.lucky

                        text: modelData.label
                        radius: 14
                        color: chosen ? page.accent : Theme.field
                        textColor: chosen ? Theme.onFill : Theme.text
                        onClicked: packet.lucky = modelData.lucky
                    }
                }
            }
        }
        TextField {
            objectName: "greeting"
            width: parent.width
            height: 48
            fill: Theme.card
            maximumLength: packet.greetingLimit
            placeholderText: packet.defaultGreeting
            text: packet.greeting
            onTextEdited: packet.greeting = text
        }
        FilledButton {
            objectName: "sendRedPacket"
            width: parent.width
            height: 48
            color: page.accent
            text: packet.sendLabel
            enabled: packet.canSend
            busy: packet.sending
            onClicked: packet.send()
        }
    }
}
