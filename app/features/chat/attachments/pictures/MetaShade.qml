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

    Rectangle {
        objectName: "metaPill"
        anchors { fill: meta; leftMargin: -6; rightMargin: -6; topMargin: -2; bottomMargin: -2 }
        radius: height / 2
        color: AttachmentStyle.metaPill
    }
    MessageMeta {
        id: meta
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: 10; bottomMargin: Theme.spaceXs + 2 }
        bubble: shade.bubble
        color: Theme.onFill
    }
}
