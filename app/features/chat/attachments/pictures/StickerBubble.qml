import QtQuick
import Jorvex.Attachments
import Jorvex.BubbleFrame
import Jorvex.Media

Item {
    id: root

    required property BubbleInputs bubble

    implicitWidth: 150
    implicitHeight: meta.y + meta.height

    Picture {
        id: picture
        objectName: "stickerBubble"
        width: 150
        height: 150
        source: ChatMedia.source(root.bubble.message)
        cache: !root.bubble.message.burnAfterRead

        PicturePlaceholder {
            anchors.fill: parent
            visible: !picture.hasImage
            loading: picture.status === Picture.Loading
            iconName: picture.status === Picture.Null ? "image" : "broken_image"
        }
    }
    MessageMeta { id: meta; x: root.bubble.isOutgoing ? root.width - width : 0; y: picture.height + 4; bubble: root.bubble }
}
