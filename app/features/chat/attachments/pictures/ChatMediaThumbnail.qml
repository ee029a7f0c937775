import QtQuick
import Jorvex.Attachments
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Views

// A picture or a video's cover in its box, which has its final size at once when the media's size is known.
Picture {
    id: thumbnail

    property var preview
    // Shown when the preview cannot be loaded.
    property var original
    property real mediaWidth: 0
    property real mediaHeight: 0
    property bool isVideo: false
    // The message whose picture this is. What was measured or chosen for the one before is let go.
    property string owner
    // Keeps the picture until the new one is there, as when a sent photo gets its server address, but only
    // while both are the same message's.
    property bool retainsOwnPicture: false
    property string shownOwner
    property real measuredRatio: 0
    property bool usesOriginal: false
    readonly property real ratio: mediaWidth > 0 && mediaHeight > 0 ? mediaWidth / mediaHeight
        : measuredRatio || (isVideo ? 16 / 9 : 1)
    readonly property size box: ChatMedia.boxSize(Window.width, ratio, !isVideo)

    objectName: "thumbnail"
    implicitWidth: box.width
    implicitHeight: box.height
    source: usesOriginal ? original : preview
    variants: false
    alignment: ratio < 0.5 ? Qt.AlignTop | Qt.AlignHCenter : Qt.AlignCenter
    retainWhileLoading: retainsOwnPicture && shownOwner === owner
    onPreviewChanged: usesOriginal = false
    onOwnerChanged: {
        measuredRatio = 0;
        usesOriginal = false;
    }
    onStatusChanged: {
        if (status === Picture.Ready) {
            measuredRatio = naturalSize.width / naturalSize.height;
            shownOwner = owner;
        } else if (status === Picture.Error && original)
            usesOriginal = true;
    }

    Loader {
        anchors.fill: parent
        active: !thumbnail.hasImage
        sourceComponent: thumbnail.isVideo ? coverPlaceholder : picturePlaceholder
    }
    Component { id: coverPlaceholder; VideoCoverPlaceholder { radius: Theme.radiusM } }
    Component { id: picturePlaceholder; PicturePlaceholder { loading: thumbnail.status === Picture.Loading } }
}
