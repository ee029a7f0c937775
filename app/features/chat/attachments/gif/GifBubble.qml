import QtQuick
import Jorvex.Attachments
import Jorvex.BubbleFrame
import Jorvex.Theme
import Jorvex.Views

Item {
    id: root

    required property BubbleInputs bubble
    readonly property real ratio: bubble.message.mediaWidth >= 1 && bubble.message.mediaHeight >= 1
        ? bubble.message.mediaWidth / bubble.message.mediaHeight : 1
    readonly property size box: ChatMedia.boxSize(Window.width, ratio, false)

    implicitWidth: box.width
    implicitHeight: meta.y + meta.height

    Item {
        id: frame
        width: root.box.width
        height: root.box.height

        MediaOpener { objectName: "gifBubble"; bubble: root.bubble; text: "GIF" }
        GifPlayer { anchors.fill: parent; message: root.bubble.message; radius: Theme.radiusM }
    }
    Label {
        id: caption
        y: frame.height
        width: frame.width
        height: text === "" ? 0 : implicitHeight
        topPadding: Theme.spaceXs
        text: ChatMedia.caption(root.bubble.message)
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    MessageMeta {
        id: meta
        x: root.width - width
        y: caption.y + caption.height + 3
        bubble: root.bubble
        color: AttachmentStyle.mediaMeta
        statusFirst: true
    }
}
