import QtQuick
import Jorvex.BubbleFrame
import Jorvex.Bubbles
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The message that another one answers. A click leads to it.
Pressable {
    id: quote

    required property BubbleInputs bubble
    required property real maxWidth
    property color ink: bubble.ink
    readonly property int size: Math.max(12, Math.min(18, bubble.fontSize - 2))

    objectName: "quote"
    implicitWidth: Math.min(maxWidth, Math.ceil(Math.max(sender.implicitWidth, excerpt.implicitWidth)) + 19)
    implicitHeight: excerpt.y + excerpt.height + 3
    radius: Theme.radiusM
    color: Theme.fade(ink, 0.06)
    text: excerpt.text
    onClicked: bubble.context.requests.jumpRequested(bubble.message.replyTo.msgId)

    Rectangle {
        id: bar
        width: 3
        height: quote.height
        radius: 1.5
        color: quote.bubble.isOutgoing ? Theme.success : Theme.accent
    }
    Label {
        id: sender
        x: 11
        y: 3
        width: quote.width - 19
        height: text ? Math.round(1.4 * quote.size) : 0
        text: quote.bubble.message.replyTo.senderName
        size: quote.size
        weight: Font.DemiBold
        color: quote.bubble.isLight ? Theme.accent : quote.ink
        maximumLineCount: 1
    }
    Label {
        id: excerpt
        x: 11
        y: sender.y + sender.height
        width: quote.width - 19
        height: Math.round(1.4 * quote.size)
        text: BubbleRules.quotedText(quote.bubble.message.replyTo.content, Texts.language)
        size: quote.size
        color: Theme.fade(quote.ink, 0.7)
    }
}
