import QtQuick
import Jorvex.Attachments
import Jorvex.I18n
import Jorvex.Messages
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The GIF of a message, once the server has given that its time.
SyncedGif {
    id: gif

    required property messageItem message
    readonly property bool waits: message.isDeleted || message.status === "sending" || message.status === "failed"

    objectName: "gif"
    source: waits ? "" : ChatMedia.source(message)
    startedAt: message.createdAt
    playOnce: ChatMedia.isCountdownGif(message)
    cache: !message.burnAfterRead
    running: Nav.isCurrent

    Loader {
        anchors.fill: parent
        active: !gif.hasImage && !gif.fullScreen
        sourceComponent: Rectangle { radius: Theme.radiusM; color: Theme.hover }
    }
    Icon {
        anchors.centerIn: parent
        visible: gif.waits
        name: gif.message.status === "failed" ? "error_outline" : "hourglass_empty"
        size: 28
        color: Theme.secondaryText
    }
    Spinner { anchors.centerIn: parent; visible: !gif.waits && !gif.failed && !gif.hasImage; size: 20 }
    IconButton {
        anchors.centerIn: parent
        visible: gif.failed
        color: Theme.accentContainer
        iconName: "refresh"
        tip: Texts.pick("重新加载 GIF", "重新載入 GIF", "Reload GIF")
        onClicked: gif.retry()
    }
    Rectangle {
        x: gif.width - width - (gif.fullScreen ? 12 : 6)
        y: gif.fullScreen ? 76 : 6
        width: ended.width + 14
        height: 20
        radius: Theme.radiusMl
        visible: gif.ended
        color: AttachmentStyle.gifBadge

        Label { id: ended; anchors.centerIn: parent; text: Texts.get("ended"); size: Theme.fontCaption; color: Theme.onFill }
    }
}
