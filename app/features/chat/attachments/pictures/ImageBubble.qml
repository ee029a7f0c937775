import QtQuick
import Jorvex.Attachments
import Jorvex.BubbleFrame
import Jorvex.I18n
import Jorvex.Theme

// A still picture with its time on it or, when it has a caption, under that.
Item {
    id: root

    required property BubbleInputs bubble
    readonly property string caption: ChatMedia.caption(bubble.message)

    implicitWidth: Math.max(picture.width, footer.width)
    implicitHeight: footer.active ? footer.y + footer.height : picture.height

    BubbleThumbnail {
        id: picture
        x: root.bubble.isOutgoing ? root.width - width : 0
        bubble: root.bubble
        original: ChatMedia.source(root.bubble.message)

        Rectangle {
            objectName: "pictureFrame"
            anchors.fill: parent
            radius: Math.max(root.bubble.topLeftRadius, root.bubble.topRightRadius, root.bubble.bottomLeftRadius,
                             root.bubble.bottomRightRadius)
            color: "transparent"
            border.color: AttachmentStyle.pictureFrame
        }
        MetaShade { bubble: root.bubble; visible: root.caption === "" }
        MediaOpener { objectName: "imageBubble"; bubble: root.bubble; text: Texts.get("photo") }
    }
    Loader {
        id: footer
        x: root.bubble.isOutgoing ? root.width - width : 0
        y: picture.height + 4
        active: root.caption !== ""

        sourceComponent: Item {
            id: under

            implicitWidth: Math.max(shape.width, meta.width)
            implicitHeight: meta.y + meta.height

            BubbleShape {
                id: shape
                objectName: "image-message-caption-bubble"
                x: root.bubble.isOutgoing ? under.width - width : 0
                width: words.width + 20
                height: words.height + 16
                bubble: root.bubble

                MessageText {
                    id: words
                    objectName: "image-message-caption"
                    x: 10
                    y: 8
                    bubble: root.bubble
                    text: root.caption
                    maxWidth: root.bubble.maxWidth - 20
                }
            }
            MessageMeta {
                id: meta
                x: root.bubble.isOutgoing ? under.width - width : 0
                y: shape.height + 3
                bubble: root.bubble
                color: AttachmentStyle.mediaMeta
                statusFirst: true
            }
        }
    }
}
