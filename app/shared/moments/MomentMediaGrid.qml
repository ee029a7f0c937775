import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Views

// A post's pictures: one alone at its own shape, several as a grid of three columns with at most nine cells,
// the ninth telling how many more there are; a video as its cover with a play mark; nothing without an address. A cell reserves its
// size before its picture loads, so a list of posts keeps its place.
Item {
    id: grid

    property var urls: []
    property bool video: false
    property string cover
    readonly property int shown: Math.min(urls.length, 9)
    readonly property real cell: Math.floor((width - 2 * Theme.spaceXs) / 3)
    readonly property real single: Math.max(Math.min(width, 72), Math.min(width, video ? Math.min(width * 0.72, 260) : width - 150))
    /// A video that came with more than one address shows the first across the whole width.
    readonly property bool wideVideo: video && urls.length > 1

    signal opened(int index)

    /// The pixels of a box of this size on this screen, so that a picture is as sharp as it is shown, but
    /// never more than the limit.
    function decodeBox(width, height, limit) {
        const ratio = Screen.devicePixelRatio
        return Qt.size(Math.min(limit.width, Math.ceil(width * ratio)), Math.min(limit.height, Math.ceil(height * ratio)))
    }

    implicitHeight: urls.length === 0 ? 0
                  : wideVideo ? 210
                  : video || urls.length === 1 ? Math.min(single, 300)
                  : Math.ceil(shown / 3) * cell + (Math.ceil(shown / 3) - 1) * Theme.spaceXs

    Pressable {
        objectName: "momentVideo"
        visible: grid.video && grid.urls.length > 0
        width: grid.wideVideo ? grid.width : grid.single
        height: grid.wideVideo ? 210 : Math.min(grid.single, 300)
        radius: Theme.radiusS
        color: MomentsStyle.cell
        text: Texts.pick("播放视频", "播放影片", "Play video")
        // The private video's transport warms up while the button is still down.
        onPressed: Media.prepareVideo(grid.urls[0])
        onClicked: grid.opened(0)
        // A cover that is the video's own address is no picture.
        Picture { anchors.fill: parent; source: grid.cover.trim() !== grid.urls[0] ? grid.cover.trim() : ""; radius: Theme.radiusS; decodeSize: Qt.size(640, 640) }
        Icon { anchors.centerIn: parent; name: "play_circle_outline"; size: 44; color: Theme.onFill }
    }

    Pressable {
        visible: !grid.video && grid.urls.length === 1
        width: grid.single
        height: Math.min(grid.single, 300)
        radius: Theme.radiusS
        color: MomentsStyle.placeholder
        text: Texts.get("view_picture")
        onClicked: grid.opened(0)
        Picture { id: alone; anchors.fill: parent; source: grid.urls.length === 1 ? grid.urls[0] : ""; fit: Picture.Contain; decodeSize: grid.decodeBox(width, height, Qt.size(1080, 2160)) }
        Icon { anchors.centerIn: parent; visible: alone.status === Picture.Error; name: "broken_image"; size: 28; color: MomentsStyle.meta }
    }

    Grid {
        visible: !grid.video && grid.urls.length > 1
        columns: 3
        spacing: Theme.spaceXs
        Repeater {
            model: grid.video || grid.urls.length < 2 ? 0 : grid.shown
            Pressable {
                id: tile
                required property int index
                objectName: "momentPicture" + index
                width: grid.cell
                height: grid.cell
                radius: Theme.radiusS
                color: MomentsStyle.cell
                text: Texts.get("view_picture")
                onClicked: grid.opened(index)
                Picture { id: picture; anchors.fill: parent; source: grid.urls[tile.index]; radius: Theme.radiusS; decodeSize: grid.decodeBox(width, height, Qt.size(1080, 2160)) }
                Spinner { anchors.centerIn: parent; size: 20; visible: picture.status === Picture.Loading }
                Icon { anchors.centerIn: parent; visible: picture.status === Picture.Error; name: "broken_image"; size: 28; color: MomentsStyle.meta }
                Rectangle {
                    anchors.fill: parent
                    visible: tile.index === 8 && grid.urls.length > 9
                    radius: Theme.radiusS
                    color: MomentsStyle.veil
                    Label { anchors.centerIn: parent; text: "+" + (grid.urls.length - 9); size: Theme.fontTitle; weight: Font.Bold; color: Theme.onFill }
                }
            }
        }
    }
}
