import QtQuick
import Jorvex.ChatEmoji
import Jorvex.Composer
import Jorvex.Router
import Jorvex.Theme

// The emoji panel, floating above its button. It goes with its conversation.
Item {
    id: overlay

    property rect anchor
    property Composition composition

    onCompositionChanged: if (!composition) Nav.close()

    PopupCard {
        width: Math.min(overlay.width - 20, 380)
        height: Math.min(overlay.height - 20, 360)
        x: Math.round(Math.max(10, Math.min(overlay.anchor.right - width, overlay.width - width - 10)))
        y: Math.round(Math.max(10, Math.min(overlay.anchor.top, overlay.height) - 10 - height))
        radius: Theme.radiusL

        EmojiPicker {
            anchors { fill: parent; margins: 1 }
            closable: true
            onEmojiSelected: emoji => overlay.composition?.pickEmoji(emoji)
            onCloseRequested: Nav.close()
        }
    }
}
