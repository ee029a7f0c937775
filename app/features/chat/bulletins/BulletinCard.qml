import QtQuick
import Jorvex.Bulletins
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Views

Pressable {
    id: card

    required property bulletinRow bulletin

    implicitHeight: column.height + 32
    radius: Theme.radiusL
    color: BulletinStyle.card
    text: bulletin.title.slice(0, 400)

    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: Theme.spaceS

        Picture {
            id: picture
            width: column.width
            height: 164
            visible: card.bulletin.images.length > 0
            source: card.bulletin.images[0] ?? ""
            fit: Picture.Contain

            Icon { anchors.centerIn: parent; visible: picture.status === Picture.Error; name: "broken_image"; size: 32; color: Theme.faintText }
        }
        Label { width: column.width; text: card.text; size: Theme.fontSubtitle; weight: Font.DemiBold; wrapMode: Text.Wrap; maximumLineCount: 3 }
        Label { visible: text !== ""; text: card.bulletin.date; size: Theme.fontSmall; color: Theme.secondaryText }
        Label {
            width: column.width
            visible: text !== ""
            text: (card.bulletin.summary || card.bulletin.content).slice(0, 800)
            color: BulletinStyle.cardText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            lineHeight: 1.1
        }
    }
}
