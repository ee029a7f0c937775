import QtQuick
import Jorvex.FileAssistant
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views

// A picture or a video of the file assistant over the whole window, downloaded for as long as it is open. One
// that is not a picture or a video, or that belongs to an account no longer signed in, is not shown at all.
FilePreview {
    id: preview

    property string itemId
    property real size
    property string accountId
    property string localFile

    objectName: "fileAssistantPreview"
    isVideo: media.isVideo
    file: media.file
    failed: media.failed
    progress: media.progress

    AssistantMediaState {
        id: media
        itemId: preview.itemId
        name: preview.name
        size: preview.size
        localFile: preview.localFile
        accountId: preview.accountId
    }
    Rectangle {
        anchors.fill: parent
        visible: media.unavailable
        color: Theme.shade

        Label { anchors.centerIn: parent; text: "无法预览"; color: Theme.onFill }
    }
}
