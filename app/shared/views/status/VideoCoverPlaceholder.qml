import QtQuick
import Jorvex.Theme
import Jorvex.Views

// The cover of a video that has no picture.
Rectangle {
    gradient: Gradient {
        GradientStop { position: 0; color: KitStyle.videoCoverTop }
        GradientStop { position: 1; color: KitStyle.videoCoverBottom }
    }

    Icon {
        anchors { left: parent.left; bottom: parent.bottom; margins: Theme.spaceMl }
        name: "movie"
        color: KitStyle.videoCoverIcon
    }
}
