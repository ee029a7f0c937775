import QtQuick
import Jorvex.Emoji
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Every sticker of one pack, and the way to install it when it is not.
PreferencePage {
    id: page

    required property var pack
    required property StickersPageState stickers

    objectName: "stickerPackPage"
    title: Texts.pick("表情包详情", "貼圖包詳情", "Sticker pack")

    Rectangle {
        id: header
        width: parent.width
        height: 96
        color: PreferenceSurface.paper

        VisibleLottie {
            id: preview
            x: Theme.spaceXl
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            height: 64
            asset: page.pack.preview
            loop: true
        }
        Column {
            anchors { left: preview.right; leftMargin: Theme.spaceL; verticalCenter: parent.verticalCenter }
            spacing: Theme.spaceXs

            Label { text: page.pack.name; size: Theme.fontSubtitleLarge; weight: Font.DemiBold; color: PreferenceSurface.ink }
            Label { text: page.pack.countText; size: Theme.fontNote; color: PreferenceSurface.muted }
        }
        FilledButton {
            objectName: "installPack"
            anchors { right: parent.right; rightMargin: Theme.spaceXl; verticalCenter: parent.verticalCenter }
            visible: !page.pack.installed
            text: Texts.get("install")
            onClicked: {
                page.stickers.install(page.pack.id);
                Nav.close();
            }
        }
    }
    GridView {
        id: grid
        FocusFollower { target: grid }
        Accessible.role: Accessible.List
        Accessible.ignored: !visible

        readonly property int columns: Math.max(1, Math.ceil((width + 8) / (92 + 8)))

        anchors { top: header.bottom; topMargin: 1; bottom: parent.bottom; left: parent.left; right: parent.right
                  margins: Theme.spaceM }
        clip: true
        cellWidth: width / columns
        cellHeight: cellWidth
        model: page.pack.stickers
        delegate: Item {
            required property string modelData

            width: grid.cellWidth
            height: grid.cellHeight

            VisibleLottie { anchors { fill: parent; margins: 4 } asset: parent.modelData; loop: true }
        }
    }
}
