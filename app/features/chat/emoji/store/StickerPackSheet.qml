pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.Emoji
import Jorvex.I18n
import Jorvex.Router
import Jorvex.StickerStore
import Jorvex.Theme
import Jorvex.Views

// One pack of the store: every sticker, its preview emoji as a favourite, and the way to add or remove it.
SheetFrame {
    id: sheet

    objectName: "stickerPackSheet"
    implicitWidth: 560
    implicitHeight: Math.max(320, Math.round(Window.height * 0.66))
    radius: 20
    color: StickerStoreStyle.sheet

    StickerPackSheetState { id: detail }

    Rectangle {
        id: grip
        anchors { top: parent.top; topMargin: Theme.spaceM; horizontalCenter: parent.horizontalCenter }
        width: 44
        height: 4
        radius: 2
        color: StickerStoreStyle.handle
    }
    Item {
        id: head
        anchors { top: grip.bottom; topMargin: Theme.spaceL; left: parent.left; right: parent.right; margins: Theme.spaceXl }
        height: 48

        VisibleLottie {
            id: preview
            anchors.verticalCenter: parent.verticalCenter
            width: 42
            height: 42
            asset: detail.pack.preview
        }
        Column {
            anchors { left: preview.right; leftMargin: Theme.spaceL; right: heart.left; rightMargin: Theme.spaceM
                      verticalCenter: parent.verticalCenter }
            spacing: Theme.spaceTiny

            Label { width: parent.width; elide: Text.ElideRight; text: detail.pack.name; size: Theme.fontSubtitleLarge; weight: Font.DemiBold }
            Label { text: detail.pack.countText; size: Theme.fontSmall; color: Theme.secondaryText }
        }
        IconButton {
            id: heart
            objectName: "favoritePreview"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            iconName: detail.pack.favorite ? "favorite" : "favorite_border"
            iconColor: detail.pack.favorite ? Theme.error : Theme.secondaryText
            tip: Texts.get("favorites")
            onClicked: detail.toggleFavorite()
        }
    }
    Label {
        id: description
        anchors { top: head.bottom; topMargin: Theme.spaceM; left: parent.left; right: parent.right; margins: Theme.spaceXl }
        wrapMode: Text.Wrap
        text: detail.pack.description
        size: Theme.fontNote
        color: Theme.secondaryText
    }
    GridView {
        id: grid
        FocusFollower { target: grid }
        Accessible.role: Accessible.List
        Accessible.ignored: !visible

        readonly property int gap: 8

        anchors { top: description.bottom; topMargin: Theme.spaceL; bottom: button.top; bottomMargin: Theme.spaceL
                  left: parent.left; right: parent.right; leftMargin: Theme.spaceXl - gap / 2; rightMargin: Theme.spaceXl - gap / 2 }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        cellWidth: Math.floor(width / 6)
        cellHeight: cellWidth
        model: detail.pack.stickers
        delegate: Item {
            required property string modelData

            width: grid.cellWidth
            height: grid.cellHeight

            VisibleLottie { anchors { fill: parent; margins: grid.gap / 2 } asset: parent.modelData }
        }
    }
    FilledButton {
        id: button
        objectName: "packSheetButton"
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: Theme.spaceXl }
        busy: detail.busy
        color: detail.wasAdded ? Theme.error : Theme.accent
        text: detail.wasAdded ? Texts.get("remove") : Texts.get("add")
        onClicked: detail.confirm()
    }
}
