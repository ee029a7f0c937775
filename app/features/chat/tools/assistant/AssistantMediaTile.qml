import QtQuick
import Jorvex.FileAssistant
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views

// A picture, or a frame of a video, that opens the preview, with a button that saves it. Until it is there,
// or when it cannot be, the placeholder stands in its place.
Item {
    id: tile

    required property assistantRow row
    property bool busy: false
    readonly property bool isVideo: row.kind === "video"
    readonly property bool shows: picture.status === Picture.Ready

    signal opened
    signal saveAsked
    signal actionsAsked

    implicitWidth: shows ? (isVideo ? 260 : Math.max(98, Math.min(196, picture.naturalSize.width / 2))) : placeholder.implicitWidth
    implicitHeight: shows ? (isVideo ? 160 : Math.max(84, Math.min(244, implicitWidth * picture.naturalSize.height / Math.max(1, picture.naturalSize.width)))) : placeholder.implicitHeight

    AssistantMediaState {
        id: media
        itemId: tile.row.key
        name: tile.row.name
        size: tile.row.size
        localFile: tile.row.localFile
        frameOnly: true
    }
    AssistantMediaPlaceholder {
        id: placeholder
        anchors.fill: parent
        visible: !tile.shows
        isVideo: tile.isVideo
        failed: media.failed || picture.status === Picture.Error
        enabled: picture.status !== Picture.Error
        onClicked: tile.opened()
        onPressAndHold: tile.actionsAsked()
    }
    Pressable {
        objectName: "fileAssistantMedia-" + tile.row.key
        anchors.fill: parent
        visible: tile.shows
        text: tile.isVideo ? "播放视频" : "查看图片"
        onClicked: tile.opened()
        onPressAndHold: tile.actionsAsked()

        Picture {
            id: picture
            anchors.fill: parent
            radius: Theme.radiusS
            source: media.picture
            decodeSize: Qt.size(588, 732)
        }
        Icon {
            anchors.centerIn: parent
            visible: tile.isVideo
            name: "play_circle_filled"
            size: 48
            color: Theme.onFill
        }
    }
    IconButton {
        anchors { right: parent.right; bottom: parent.bottom; margins: Theme.spaceS }
        visible: tile.shows
        implicitWidth: 28
        implicitHeight: 28
        color: AssistantStyle.saveBadge
        iconName: "file_download"
        iconSize: Theme.fontSubtitle
        iconColor: Theme.onFill
        tip: tile.isVideo ? "保存视频" : "保存图片"
        enabled: !tile.busy
        onClicked: tile.saveAsked()
    }
}
