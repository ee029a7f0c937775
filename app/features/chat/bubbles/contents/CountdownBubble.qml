import QtQuick
import Jorvex.BubbleFrame

Item {
    id: view

    required property BubbleInputs bubble

    implicitWidth: card.width
    implicitHeight: footer.y + footer.height

    Loader {
        id: quote
        width: card.width
        active: view.bubble.message.hasReply
        sourceComponent: QuotePreview { bubble: view.bubble; maxWidth: card.width; ink: footer.color }
    }
    CountdownCard {
        id: card
        y: quote.active ? quote.height + 6 : 3
        text: view.bubble.message.content
        start: view.bubble.message.createdAt
    }
    TextFooter {
        id: footer
        bubble: view.bubble
        x: view.bubble.isOutgoing ? view.width - width : 0
        y: card.y + card.height + 3
    }
}
