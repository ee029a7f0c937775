import QtQuick
import Jorvex.BubbleFrame
import Jorvex.ChatContext
import Jorvex.Messages
import Jorvex.Theme

// What the content of a bubble gets from its row: the message, and the colours and corners that all kinds share.
QtObject {
    required property messageItem message
    property ConversationContext context
    // False while messages are being selected: nothing opens or plays then.
    property bool interactive: true
    property bool isSelfChat: false
    property bool isTopOfRun: true
    property bool isBottomOfRun: true
    property real maxWidth: 560
    property real fontSize: 15
    property color fill: Theme.paper
    // What the user has selected in the bubble's text.
    property string selectedText

    readonly property bool isOutgoing: message.isOutgoing
    readonly property string timeText: Qt.formatTime(message.createdAt, "HH:mm")
    readonly property bool isLight: 0.2126 * linear(fill.r) + 0.7152 * linear(fill.g) + 0.0722 * linear(fill.b) > 0.5
    readonly property color ink: isLight ? BubbleFrameStyle.lightInk : Theme.onFill
    readonly property color metaColor: !isLight ? BubbleFrameStyle.metaOnDark : isOutgoing ? BubbleFrameStyle.outgoingMeta : BubbleFrameStyle.incomingMeta

    readonly property real topLeftRadius: isOutgoing || isTopOfRun ? 8 : 4
    readonly property real topRightRadius: !isOutgoing || isTopOfRun ? 8 : 4
    readonly property real bottomLeftRadius: isOutgoing || isBottomOfRun ? 8 : 4
    readonly property real bottomRightRadius: !isOutgoing || isBottomOfRun ? 8 : 4

    // A plain click, for the row to answer: it reveals a locked message, calls back or opens a card.
    signal activated
    // The user asks to send a failed message again.
    signal resendRequested

    function linear(channel: real): real {
        return channel <= 0.03928 ? channel / 12.92 : Math.pow((channel + 0.055) / 1.055, 2.4);
    }
}
