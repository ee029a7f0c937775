import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Moments
import Jorvex.Theme
import Jorvex.Views

// A picked picture in the composer: the picture filling its tile, its place in the post while there are
// several, and a button that takes it out.
Item {
    id: photo

    required property MomentPublishPageState holder
    property int index
    property int radius: 0

    Picture {
        anchors.fill: parent
        source: Media.localFile(photo.holder.images[photo.index] ?? "")
        radius: photo.radius
    }
    Label {
        anchors { left: parent.left; bottom: parent.bottom; margins: Theme.spaceXs }
        visible: photo.holder.images.length > 1
        text: photo.index + 1
        size: Theme.fontCaption
        color: Theme.onFill
        style: Text.Outline
        styleColor: Theme.shade
    }
    IconButton {
        objectName: "removePicture" + photo.index
        anchors { right: parent.right; top: parent.top }
        iconName: "cancel"
        iconColor: Theme.onFill
        tip: Texts.get("delete")
        onClicked: photo.holder.removeImage(photo.index)
    }
}
