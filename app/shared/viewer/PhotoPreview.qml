import QtQuick
import Jorvex.I18n
import Jorvex.Viewer

// One picture of a viewer, with the button that saves or shares it.
ZoomableChatPhoto {
    id: preview

    property var source
    property bool shares: false

    image: Viewers.largeVariant(source)

    RoomMediaAction {
        x: preview.width - width - 12
        y: 12
        iconName: preview.shares ? "share" : "file_download"
        tip: preview.shares ? Texts.pick("分享图片", "分享圖片", "Share image") : Texts.get("save_picture")
        onClicked: preview.shares ? Viewers.sharePhoto(preview.source) : Viewers.savePhoto(preview.source)
    }
}
