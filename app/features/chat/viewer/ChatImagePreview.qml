import QtQuick
import Jorvex.Attachments
import Jorvex.Messages
import Jorvex.Viewer

// The picture or GIF of a message, full screen.
PhotoPreview {
    id: preview

    required property messageItem message
    readonly property Component gif: GifPlayer { message: preview.message; fullScreen: true }

    source: ChatMedia.source(message)
    placeholder: ChatMedia.preview(message)
    cache: !message.burnAfterRead
    imageSize: Qt.size(message.mediaWidth, message.mediaHeight)
    child: message.isGif ? gif : null
}
