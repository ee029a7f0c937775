pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.StickerStore
import Jorvex.Theme
import Jorvex.Views

// The user's own emoji: made from a picture, dragged to reorder, marked as favourites, deleted by choice.
Item {
    id: tab

    required property EmojiStorePageState store

    Flow {
        id: tools
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.spaceL }
        spacing: Theme.spaceM

        FilledButton {
            objectName: "createFromAlbum"
            iconName: "add_photo_alternate"
            text: Texts.pick("从相册制作", "從相簿製作", "Create from Album")
            onClicked: tab.store.createFromAlbum()
        }
        OutlinedButton {
            objectName: "organize"
            text: tab.store.organizing ? Texts.get("done") : Texts.pick("整理", "整理", "Organize")
            onClicked: tab.store.toggleOrganizing()
        }
        TextButton {
            objectName: "deleteSelected"
            visible: tab.store.organizing
            enabled: tab.store.selectedCount > 0
            iconName: "delete"
            textColor: Theme.error
            text: Texts.pick("删除选中", "刪除選取", "Delete Selected")
            onClicked: tab.store.deleteSelected()
        }
    }
    SocialEmptyState {
        anchors { top: tools.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        visible: tab.store.customEmojis.count === 0
        icon: "add_reaction"
        title: Texts.pick("暂无自定义表情", "暫無自訂表情", "No custom emoji yet")
    }
    ReorderList {
        id: rows
        objectName: "customEmojis"
        anchors { top: tools.bottom; topMargin: Theme.spaceS; bottom: parent.bottom; left: parent.left; right: parent.right }
        visible: count > 0
        model: tab.store.customEmojis
        onMoved: (from, drop) => tab.store.moveCustom(from, drop)
        delegate: Pressable {
            id: customRow

            required property customEmojiRow row
            required property int index

            objectName: "customEmoji-" + index
            width: rows.width
            height: rows.rowHeight
            z: rows.dragged === index ? 3 : 0
            color: rows.dragged === index ? Theme.surface : "transparent"
            transform: Translate { y: rows.dragged === customRow.index ? rows.dragOffset : 0 }
            horizontalPadding: Theme.spaceXl
            text: row.title
            tinted: tab.store.organizing
            onClicked: tab.store.toggleSelected(row.id)

            contentItem: Item {
                Rectangle {
                    id: frame
                    anchors.verticalCenter: parent.verticalCenter
                    width: 42
                    height: 42
                    radius: Theme.radiusM
                    color: picture.hasImage ? "transparent" : Theme.skeleton

                    Picture {
                        id: picture
                        anchors.fill: parent
                        source: customRow.row.picture
                        fit: Picture.Cover
                        radius: Theme.radiusM
                    }
                    Icon {
                        anchors.centerIn: parent
                        visible: customRow.row.picture.isEmpty || picture.status === Picture.Error
                        name: "broken_image"
                        size: Theme.fontTitle
                        color: Theme.secondaryText
                    }
                }
                Column {
                    anchors { left: frame.right; leftMargin: Theme.spaceL; right: trailing.left; rightMargin: Theme.spaceM
                              verticalCenter: parent.verticalCenter }
                    spacing: Theme.spaceTiny

                    Label { width: parent.width; elide: Text.ElideRight; text: customRow.row.title; size: Theme.fontBodyLarge; weight: Font.Medium }
                    Label {
                        width: parent.width
                        elide: Text.ElideRight
                        text: Texts.pick("长按右侧拖动排序", "長按右側拖動排序", "Long press and drag on the right to reorder")
                        size: Theme.fontSmall
                        color: Theme.secondaryText
                    }
                }
                Row {
                    id: trailing
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: Theme.spaceS

                    SelectionMark {
                        objectName: "selectCustom"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: tab.store.organizing
                        selected: customRow.row.selected
                    }
                    IconButton {
                        objectName: "favoriteCustom"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !tab.store.organizing
                        iconName: customRow.row.favorite ? "favorite" : "favorite_border"
                        iconColor: customRow.row.favorite ? Theme.error : Theme.secondaryText
                        tip: Texts.get("favorites")
                        onClicked: tab.store.toggleFavoriteCustom(customRow.row.id)
                    }
                    DragHandle {
                        anchors.verticalCenter: parent.verticalCenter
                        list: rows
                        index: customRow.index
                    }
                }
            }
        }
    }
}
