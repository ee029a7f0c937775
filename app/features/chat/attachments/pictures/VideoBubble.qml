import QtQuick
import Jorvex.Attachments
import Jorvex.BubbleFrame
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// A video's cover with its length and size, and a play button or the progress of its upload.
BubbleThumbnail {
    id: root

    readonly property real progress: bubble.message.uploadProgress
    readonly property bool uploading: bubble.message.status === "sending" && progress >= 0 && progress < 1
    readonly property string sizeText: bubble.message.mediaSize > 0 ? ChatMedia.formatFileSize(bubble.message.mediaSize) : ""

    isVideo: true
    scale: opener.down ? 0.95 : 1
    Behavior on scale { NumberAnimation { duration: 100 } }

    component Chip: Rectangle {
        property alias text: label.text

        width: label.width + 12
        height: 18
        radius: 9
        visible: text !== ""
        color: AttachmentStyle.metaShade

        Label { id: label; anchors.centerIn: parent; size: Theme.fontCaption; color: Theme.onFill }
    }

    MetaShade { bubble: root.bubble }
    Row {
        x: 6
        y: 6
        spacing: Theme.spaceXs
        scale: Math.min(1, (root.width - 12) / Math.max(1, width))
        transformOrigin: Item.TopLeft

        Chip { text: root.bubble.message.duration > 0 ? ChatMedia.formatDuration(root.bubble.message.duration) : "" }
        Chip { text: root.sizeText }
    }
    Rectangle {
        anchors.centerIn: parent
        width: root.uploading ? 60 : opener.down ? 40 : 44
        height: width
        radius: width / 2
        color: root.uploading ? AttachmentStyle.metaShade : opener.down ? AttachmentStyle.videoPlayPressed : AttachmentStyle.videoPlay
        border { width: root.uploading ? 0 : 1; color: AttachmentStyle.videoPlayBorder }
        Behavior on width { NumberAnimation { duration: 150 } }

        Icon { anchors.centerIn: parent; visible: !root.uploading; name: "play_arrow"; size: 28; color: Theme.onFill }
        Loader {
            anchors { fill: parent; margins: 5 }
            active: root.uploading
            sourceComponent: ProgressRing {
                value: root.progress
                thickness: 3
                trackColor: AttachmentStyle.videoUploadTrack

                Label { anchors.centerIn: parent; text: Math.floor(100 * root.progress) + "%"; size: Theme.fontNote; color: Theme.onFill }
            }
        }
    }
    MediaOpener {
        id: opener
        objectName: "videoBubble"
        bubble: root.bubble
        text: `${Texts.get("video")} ${root.sizeText}`.trim()
    }
}
