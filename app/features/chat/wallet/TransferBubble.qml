import QtQuick
import Jorvex.BubbleFrame
import Jorvex.ChatWallet
import Jorvex.I18n

// A transfer message as the transfer now stands; a click opens its sheet.
MoneyCard {
    id: view

    objectName: "transferCard"
    iconName: "currency_exchange"
    headline: live.amountText
    subline: live.caption ? live.caption + " · " + live.statusText : live.statusText
    kind: Texts.get("transfer")
    fill: !live.faded ? ChatWalletStyle.transfer : ChatWalletStyle.transferClosed

    LiveWalletCard {
        id: live
        message: view.bubble.message
    }
    Connections {
        target: view.bubble
        function onActivated() {
            if (view.bubble.interactive)
                live.showDetail();
        }
    }
}
