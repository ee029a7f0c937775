import QtQuick
import Jorvex.BubbleFrame
import Jorvex.Bubbles
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

CardBubble {
    id: card

    readonly property callRecord call: BubbleRules.callRecord(bubble.message, Texts.language)
    readonly property color tone: call.isMissed ? Theme.error : Theme.accent

    implicitWidth: Math.min(bubble.maxWidth, 260, title.x + Math.ceil(Math.max(title.implicitWidth, meta.width)) + 14)
    implicitHeight: 60
    text: call.title

    Rectangle {
        x: 12
        y: 12
        width: 36
        height: 36
        radius: 18
        color: Theme.fade(card.tone, 0.15)

        Icon {
            anchors.centerIn: parent
            name: card.call.isVideo ? (card.call.isMissed ? "videocam_off" : "videocam") : card.call.isMissed ? "phone_missed" : "call"
            size: Theme.fontTitleLarge
            color: card.tone
        }
    }
    Label {
        id: title
        x: 60
        y: 11
        width: card.width - x - 12
        height: 20
        text: card.text
        weight: Font.Medium
        color: card.bubble.ink
        maximumLineCount: 1
    }
    MessageMeta { id: meta; bubble: card.bubble; x: 60; y: 33; size: Theme.fontCaption }
}
