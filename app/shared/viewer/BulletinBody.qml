pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views

// The text, the photos and the link of a bulletin.
Column {
    id: body

    property string content
    // Paths or addresses from the server.
    property var images: []
    // A web address that has been checked; empty for none.
    property string link

    width: parent.width
    spacing: Theme.spaceMl

    SelectableText { width: body.width; visible: source !== ""; source: body.content; lineHeight: 120 }
    Repeater {
        model: body.images

        Pressable {
            id: photo

            required property string modelData
            required property int index
            // Kept, since another width loads the picture anew.
            property real aspect: 0

            objectName: "bulletinPhoto"
            width: body.width
            height: aspect > 0 ? Math.min(4000, Math.round(width * aspect)) : 164
            radius: Theme.radiusS
            color: Theme.hover
            Accessible.name: Texts.get("photo")
            onClicked: Viewers.showPhotos([...body.images], index)

            Picture {
                id: picture
                anchors.fill: parent
                source: photo.modelData
                fit: Picture.Contain
                radius: photo.radius
                retainWhileLoading: true
                onStatusChanged: if (naturalSize.width > 0) photo.aspect = naturalSize.height / naturalSize.width
            }
            Icon { anchors.centerIn: parent; visible: picture.status === Picture.Error; name: "broken_image"; size: 32; color: Theme.faintText }
        }
    }
    TextButton {
        width: Math.min(implicitWidth, body.width)
        visible: body.link !== ""
        iconName: "open_in_new"
        text: `${Texts.pick("打开链接", "開啟連結", "Open link")} · ${Links.hostOf(body.link)}`
        onClicked: Links.openLink(body.link)
    }
}
