import QtQuick
import Jorvex.BubbleFrame
import Jorvex.ChatWallet
import Jorvex.I18n
import Jorvex.Theme

// A transfer message as the transfer now stands; a click opens its sheet.
MoneyCard {
    id: view

    readonly property bool expired: live.look === "expired"

    objectName: "transferCard"
    iconName: view.bubble.message.isOutgoing ? "north_east" : "south_west"
    iconSize: Theme.fontHeadline
    headline: live.amountText
    headlineSize: Theme.fontTitle
    subline: live.statusText
    footerNote: live.caption
    kind: Texts.get("transfer")
    footerIcon: live.status === "accepted" ? "check_circle"
        : live.status === "rejected" ? "cancel"
        : live.status === "expired" ? "history_toggle_off" : "schedule"
    fill: expired ? ChatWalletStyle.transferExpired : ChatWalletStyle.transfer
    fillEnd: Theme.fade(fill, 0.85)
    footerFill: expired ? ChatWalletStyle.transferExpiredFooter : ChatWalletStyle.transferFooter
    faintInk: Theme.fade(ChatWalletStyle.onCard, 0.8)
    tileOpacity: 0.2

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
