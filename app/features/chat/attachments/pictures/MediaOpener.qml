import QtQuick
import Jorvex.Attachments
import Jorvex.BubbleFrame
import Jorvex.ChatDrag
import Jorvex.Theme
import Jorvex.Views

// Lies over the picture of a bubble: a click opens it, and a drag takes it out of the window.
DesktopImageDragRegion {
    id: region

    required property BubbleInputs bubble
    property alias text: button.text
    readonly property alias down: button.down

    anchors.fill: parent
    enabled: bubble.interactive
    source: ChatMedia.source(bubble.message)
    isVideo: bubble.message.type === "video"
    draggable: ChatMedia.isBrowsable(bubble.message)

    Pressable {
        id: button
        anchors.fill: parent
        radius: Theme.radiusM
        tinted: false
        onHoveredChanged: if (hovered) ChatMedia.warm(region.bubble.message)
        onPressed: ChatMedia.warm(region.bubble.message)
        onClicked: ChatMedia.open(region.bubble.message, region.bubble.interactive)
    }
}
