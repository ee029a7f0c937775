import QtQuick
import Jorvex.ChatEmoji
import Jorvex.Composer
import Jorvex.Router
import Jorvex.Theme

// The emoji panel, floating above its button and within its conversation's part of the window, so that the
// inbox and the rail stay in sight. It goes with its conversation.
Item {
    id: overlay

    property rect anchor
    // The conversation's part of the window; the whole window if none is given.
    property rect bounds
    property Composition composition

    readonly property real fromX: bounds.width > 0 ? bounds.x : 0
    readonly property real toX: bounds.width > 0 ? bounds.x + bounds.width : width

    onCompositionChanged: if (!composition) Nav.close()

    PopupCard {
        objectName: "emojiPanel"
        width: Math.min(overlay.toX - overlay.fromX - 20, 380)
        height: Math.min(overlay.height - 20, 360)
        x: Math.round(Math.max(overlay.fromX + 10, Math.min(overlay.anchor.x, overlay.toX - width - 10)))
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
