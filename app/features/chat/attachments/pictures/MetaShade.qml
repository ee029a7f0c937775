import QtQuick
import Jorvex.Attachments
import Jorvex.BubbleFrame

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
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: 7; bottomMargin: 4 }
        bubble: shade.bubble
        color: "white"
    }
}
