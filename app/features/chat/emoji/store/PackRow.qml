import QtQuick
import Jorvex.Emoji
import Jorvex.StickerStore
import Jorvex.Theme
import Jorvex.Views

// One pack: its animated preview, its name and a line below; what stands at the right is the caller's.
Pressable {
    id: row

    required property storePack pack
    property string subtitle: pack.countText
    default property alias trailing: trailingRow.data

    height: 64
    text: pack.name
    horizontalPadding: Theme.spaceXl

    contentItem: Item {
        VisibleLottie {
            id: preview
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            asset: row.pack.preview
        }
        Column {
            anchors { left: preview.right; leftMargin: Theme.spaceL; right: trailingRow.left; rightMargin: Theme.spaceM
                      verticalCenter: parent.verticalCenter }
            spacing: Theme.spaceTiny

            Label { width: parent.width; elide: Text.ElideRight; text: row.pack.name; size: Theme.fontBodyLarge; weight: Font.Medium }
            Label { width: parent.width; elide: Text.ElideRight; text: row.subtitle; size: Theme.fontSmall; color: Theme.secondaryText }
        }
        Row {
            id: trailingRow
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: Theme.spaceS
        }
    }
}
