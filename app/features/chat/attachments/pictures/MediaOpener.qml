import QtQuick
import Jorvex.Attachments
import Jorvex.BubbleFrame
import Jorvex.Views

// Lies over the picture of a bubble and opens it.
Pressable {
    required property BubbleInputs bubble

    anchors.fill: parent
    enabled: bubble.interactive
    radius: 8
    tinted: false
    onHoveredChanged: if (hovered) ChatMedia.warm(bubble.message)
    onPressed: ChatMedia.warm(bubble.message)
    onClicked: ChatMedia.open(bubble.message, bubble.interactive)
}
