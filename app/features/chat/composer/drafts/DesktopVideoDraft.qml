import QtQuick
import Jorvex.Composer
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Views

// A pending video: its cover under a play mark.
Rectangle {
    id: tile

    required property string path

    radius: Theme.radiusS
    color: ComposerStyle.videoDraftTile
    Component.onCompleted: cover.find(path)

    VideoDraftCover { id: cover }
    Picture { anchors.fill: parent; source: cover.picture; radius: tile.radius }
    Icon { anchors.centerIn: parent; name: "play_circle_filled"; size: 28; color: Theme.onFill }
}
