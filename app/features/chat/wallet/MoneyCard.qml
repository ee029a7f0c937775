import QtQuick
import Jorvex.BubbleFrame
import Jorvex.ChatWallet
import Jorvex.Theme
import Jorvex.Views

// The face that red packets and transfers share: an icon, two lines, and a footer naming the kind.
Pressable {
    id: card

    required property BubbleInputs bubble
    property string iconName
    property string headline
    property string subline
    property string kind
    property color fill

    implicitWidth: Math.min(bubble.maxWidth, 250)
    implicitHeight: 96
    radius: 8
    color: fill
    tinted: false
    Accessible.name: headline + " " + subline
    onClicked: bubble.activated()

    Icon { x: 12; y: 14; name: card.iconName; size: 36; color: ChatWalletStyle.onCard }
    Label {
        x: 58
        y: 12
        width: card.width - x - 12
        height: 24
        text: card.headline
        size: Theme.fontBodyLarge
        weight: Font.DemiBold
        color: ChatWalletStyle.onCard
    }
    Label {
        objectName: "walletCardStatus"
        x: 58
        y: 36
        width: card.width - x - 12
        height: 20
        text: card.subline
        size: Theme.fontNote
        color: ChatWalletStyle.onCardFaint
    }
    Divider { x: 12; y: 66; width: card.width - 24; color: ChatWalletStyle.footer }
    Item {
        y: 67
        width: card.width
        height: card.height - y

        Label {
            x: 12
            height: parent.height
            text: card.kind
            size: Theme.fontSmall
            color: ChatWalletStyle.onCardFaint
        }
        MessageMeta { bubble: card.bubble; x: parent.width - width - 10; anchors.verticalCenter: parent.verticalCenter; size: Theme.fontCaption; color: ChatWalletStyle.onCardFaint }
    }
}
