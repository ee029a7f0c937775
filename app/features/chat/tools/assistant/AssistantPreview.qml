import QtQuick
import Jorvex.FileAssistant
import Jorvex.Viewer

// A picture or a video of the file assistant over the whole window, downloaded for as long as it is open.
FilePreview {
    id: preview

    property string itemId
    property real size
    property string accountId
    property string localFile

    objectName: "fileAssistantPreview"
    isVideo: media.isVideo
    file: media.file
    failed: media.failed || media.unavailable
    progress: media.progress

    AssistantMediaState {
        id: media
        itemId: preview.itemId
        name: preview.name
        size: preview.size
        localFile: preview.localFile
        accountId: preview.accountId
    }
}
