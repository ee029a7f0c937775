import QtQuick
import Jorvex.Attachments
import Jorvex.BubbleFrame
import Jorvex.Theme

// The time and status over the bottom of a picture.
BubbleShape {
    id: shade

    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
    height: 34
    color: "transparent"
    gradient: Gradient {
        GradientStop { position: 0; color: "transparent" }
        GradientStop { position: 1; color: AttachmentStyle.metaShade }
    }

    MessageMeta {
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: 7; bottomMargin: Theme.spaceXs }
        bubble: shade.bubble
        color: "white"
    }
}
