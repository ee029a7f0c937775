import QtQuick
import Jorvex.BubbleFrame
import Jorvex.ChatWallet
import Jorvex.I18n

// A red-packet message as the packet now stands; a click opens its sheet.
MoneyCard {
    id: view

    objectName: "redPacketCard"
    iconName: "redeem"
    headline: live.caption
    subline: live.statusText
    kind: Texts.get("red_packet")
    fill: live.look === "expired" ? ChatWalletStyle.packetExpired
        : live.look === "done" ? ChatWalletStyle.packetDone : ChatWalletStyle.packetOpen
    ink: live.look === "expired" ? ChatWalletStyle.packetExpiredInk
        : live.look === "done" ? ChatWalletStyle.packetDoneInk : ChatWalletStyle.onCard

    LiveWalletCard {
        id: live
        message: view.bubble.message
        isGroup: view.bubble.context ? view.bubble.context.isGroup : false
    }
    Connections {
        target: view.bubble
        function onActivated() {
            if (view.bubble.interactive)
                live.showDetail();
        }
    }
}
