import QtQuick
import Jorvex.I18n
import Jorvex.Viewer
import Jorvex.Views

// Stands for a picture or a video of the file assistant while it loads, or after it has failed.
Pressable {
    id: tile

    property bool isVideo: false
    property bool failed: false

    implicitWidth: isVideo ? 260 : 180
    implicitHeight: isVideo ? 160 : 140
    color: isVideo ? ViewerStyle.videoPlaceholder : ViewerStyle.picturePlaceholder
    text: isVideo ? (failed ? Texts.pick("视频加载失败", "影片載入失敗", "Video unavailable") : Texts.pick("视频加载中", "影片載入中", "Loading video"))
                  : (failed ? Texts.get("picture_unavailable") : Texts.get("picture_loading"))
    Accessible.role: enabled ? Accessible.Button : Accessible.Graphic
    Accessible.ignored: !visible

    Icon {
        anchors.centerIn: parent
        name: tile.isVideo ? (tile.failed ? "videocam_off" : "play_circle_outline") : (tile.failed ? "broken_image" : "image")
        size: 36
        color: ViewerStyle.placeholderIcon
    }
}
