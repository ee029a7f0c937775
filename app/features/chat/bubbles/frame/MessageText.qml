pragma ComponentBehavior: Bound

import QtQuick
import Jorvex.BubbleFrame
import Jorvex.Emoji
import Jorvex.Theme

// The text or caption of a message: literal, selectable, with its web links and animated emoji.
MessageTextItem {
    id: view

    required property BubbleInputs bubble
    // A row of the list passes to other messages, and a selection belongs to the message.
    readonly property string messageKey: bubble.message.key

    maxWidth: bubble.maxWidth
    pixelSize: bubble.fontSize
    color: bubble.ink
    linkColor: bubble.isLight ? BubbleFrameStyle.linkOnLight : BubbleFrameStyle.linkOnDark
    selectionColor: bubble.isLight ? Theme.selection : BubbleFrameStyle.selectionOnDark
    selectable: !bubble.message.burnAfterRead && !bubble.message.burnLocked && !bubble.message.isDeleted
    enabled: bubble.interactive
    // Tab stops at a text, so that the menu key can open its message's menu; a click leaves the focus alone.
    activeFocusOnTab: true
    Accessible.role: Accessible.StaticText
    Accessible.ignored: !visible
    Accessible.name: text
    onSelectedTextChanged: bubble.selectedText = selectedText
    onMessageKeyChanged: deselect()

    Rectangle {
        anchors { fill: parent; margins: -3 }
        visible: view.activeFocus
        radius: Theme.radiusS
        color: "transparent"
        border.width: 2
        border.color: Theme.accentText
    }
    Repeater {
        // By count, so that the animations play on while a new width moves them.
        model: view.emojiPlaces.length

        EmojiView {
            required property int index
            readonly property var place: view.emojiPlaces[index]

            x: place?.x ?? 0
            y: place?.y ?? 0
            emoji: place?.emoji ?? ""
        }
    }
}
