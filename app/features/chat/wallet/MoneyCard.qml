import QtQuick
import Jorvex.BubbleFrame
import Jorvex.ChatWallet
import Jorvex.Theme
import Jorvex.Views

// The face that red packets and transfers share: a tile with the kind's picture, two lines, and a footer
// naming the kind.
Pressable {
    id: card

    required property BubbleInputs bubble
    property string iconName
    property int iconSize: Theme.fontDisplay
    property string headline
    property int headlineSize: Theme.fontBody
    property string subline
    property string kind
    // The icon before the kind's name in the footer, if any.
    property string footerIcon
    // A line of the sender's own in the footer, between the kind and the time.
    property string footerNote
    property color fill
    // The main area fades from the fill to this colour, top left to bottom right.
    property color fillEnd: fill
    // The footer strip, transparent where the card's face runs on under it.
    property color footerFill: "transparent"
    property color ink: ChatWalletStyle.onCard
    property color faintInk: ink
    property real tileOpacity: 0.15

    implicitWidth: Math.min(bubble.maxWidth, 230)
    implicitHeight: 64 + footer.height
    radius: 8
    color: "transparent"
    tinted: false
    Accessible.name: headline + " " + subline
    onClicked: bubble.activated()

    Rectangle {
        width: card.width
        height: card.footerFill.a === 0 ? card.height : 64 + card.radius
        radius: card.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: card.fill }
            GradientStop { position: 1; color: card.fillEnd }
        }
    }
    Rectangle {
        id: tile
        x: 12
        y: 12
        width: 40
        height: 40
        radius: 8
        color: Theme.fade(Theme.onFill, card.tileOpacity)

        Icon { anchors.centerIn: parent; name: card.iconName; size: card.iconSize; color: card.ink }
    }
    Column {
        anchors { left: tile.right; leftMargin: 10; right: parent.right; rightMargin: 12; verticalCenter: tile.verticalCenter }
        spacing: 2

        Label {
            width: parent.width
            text: card.headline
            size: card.headlineSize
            weight: Font.DemiBold
            color: card.ink
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Label {
            objectName: "walletCardStatus"
            width: parent.width
            text: card.subline
            size: Theme.fontSmall
            color: card.faintInk
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Rectangle {
        id: footer
        y: 64
        width: card.width
        height: Math.max(26, kindLabel.implicitHeight + Theme.spaceXs * 2)
        radius: card.radius
        color: card.footerFill

        // Square where the strip meets the main area; only its lower corners follow the card's.
        Rectangle { width: parent.width; height: card.radius; color: card.footerFill }

        Divider { width: parent.width; color: Theme.fade(card.ink, 0.16); visible: card.footerFill.a === 0 }
        Row {
            id: kindRow
            x: 12
            height: parent.height
            spacing: 4

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: card.footerIcon !== ""
                name: card.footerIcon
                size: Theme.fontSmall
                color: card.faintInk
            }
            Label {
                id: kindLabel
                anchors.verticalCenter: parent.verticalCenter
                text: card.kind
                size: Theme.fontCaption
                color: card.faintInk
            }
        }
        Label {
            objectName: "walletCardNote"
            anchors { left: kindRow.right; leftMargin: Theme.spaceS; right: meta.left; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
            visible: text !== ""
            horizontalAlignment: Text.AlignRight
            text: card.footerNote
            size: Theme.fontCaption
            color: Theme.fade(card.ink, 0.7)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        MessageMeta { id: meta; bubble: card.bubble; x: parent.width - width - 10; anchors.verticalCenter: parent.verticalCenter; size: Theme.fontCaption; color: card.faintInk }
    }
}
