pragma ComponentBehavior: Bound

import QtQuick
import Jorvex.BubbleFrame
import Jorvex.Bubbles
import Jorvex.Emoji

// A message of one to three emoji, shown large and without a bubble.
Item {
    id: view

    required property BubbleInputs bubble
    readonly property var emoji: BubbleRules.largeEmoji(bubble.message.content)
    readonly property int size: [100, 100, 80, 64][emoji.length]

    objectName: "largeEmoji"
    implicitWidth: Math.max(size * emoji.length, footer.width)
    implicitHeight: footer.y + footer.height

    Repeater {
        model: view.emoji.length

        EmojiView {
            required property int index

            x: view.bubble.isOutgoing ? view.width - (view.emoji.length - index) * size : index * size
            size: view.size
            emoji: view.emoji[index] ?? ""
        }
    }
    TextFooter {
        id: footer
        bubble: view.bubble
        x: view.bubble.isOutgoing ? view.width - width : 0
        y: view.size + 4
        statusFirst: false
    }
}
