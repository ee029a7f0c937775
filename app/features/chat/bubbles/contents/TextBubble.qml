import QtQuick
import Jorvex.BubbleFrame
import Jorvex.Bubbles
import Jorvex.I18n

Item {
    id: view

    required property BubbleInputs bubble

    implicitWidth: Math.max(shape.width, footer.width)
    implicitHeight: footer.y + footer.height

    BubbleShape {
        id: shape

        bubble: view.bubble
        x: view.bubble.isOutgoing ? view.width - width : 0
        y: 3
        width: Math.max(text.width, quote.implicitWidth, 16) + 20
        height: text.y + text.height + 8

        Loader {
            id: quote
            x: 10
            y: 8
            width: shape.width - 20
            active: view.bubble.message.hasReply
            sourceComponent: QuotePreview { bubble: view.bubble; maxWidth: view.bubble.maxWidth - 20 }
        }
        MessageText {
            id: text
            x: 10
            y: quote.active ? quote.y + quote.height + 6 : 8
            bubble: view.bubble
            maxWidth: view.bubble.maxWidth - 20
            text: BubbleRules.textOf(view.bubble.message, Texts.language)
        }
    }
    TextFooter {
        id: footer
        bubble: view.bubble
        x: view.width - width
        y: shape.y + shape.height + 3
    }
}
