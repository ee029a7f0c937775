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
    // From 10 pixels below the window's top to 10 pixels above the button.
    readonly property real roomAbove: Math.min(anchor.top, height) - 20

    onCompositionChanged: if (!composition) Nav.close()

    PopupCard {
        objectName: "emojiPanel"
        width: Math.min(overlay.toX - overlay.fromX - 20, 380)
        // Where the window is too low for all of it, it is shorter rather than over the toolbar, down to a
        // height that still shows a few rows.
        height: Math.min(overlay.height - 20, 360, Math.max(overlay.roomAbove, 200))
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
