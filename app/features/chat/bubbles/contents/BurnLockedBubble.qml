import QtQuick
import Jorvex.BubbleFrame
import Jorvex.Bubbles
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// Stands in for a burn-after-read message until the user opens it.
CardBubble {
    id: card

    readonly property int seconds: bubble.message.burnAfterSeconds > 0 ? bubble.message.burnAfterSeconds : 10

    implicitWidth: Math.min(bubble.maxWidth, 260, Math.max(180, Math.ceil(hint.implicitWidth) + 24))
    implicitHeight: meta.y + meta.height + 8
    text: Texts.get("burn_after_read_message")

    Icon { x: 12; y: 12; name: "local_fire_department"; size: Theme.fontSubtitle; color: BubbleStyle.burnIcon }
    Label { x: 33; y: 10; height: 20; text: card.text; size: Theme.fontNote; weight: Font.DemiBold; color: card.bubble.ink }
    Label {
        id: hint
        x: 12
        y: 34
        width: card.width - 24
        text: Texts.get("tap_to_view_burn_after_read").replace("{seconds}", card.seconds)
        size: Theme.fontSmall
        color: Theme.fade(card.bubble.ink, 0.75)
        wrapMode: Text.Wrap
    }
    MessageMeta { id: meta; bubble: card.bubble; x: card.width - width - 12; y: hint.y + Math.ceil(hint.height) + 4; size: Theme.fontCaption }
}
