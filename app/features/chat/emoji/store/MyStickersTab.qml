pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.I18n
import Jorvex.StickerStore
import Jorvex.Theme
import Jorvex.Views

// The packs the user has added, in the user's order: dragged to reorder, removed at once.
Item {
    id: tab

    required property EmojiStorePageState store

    SocialEmptyState {
        anchors.fill: parent
        visible: tab.store.installed.count === 0
        icon: "emoji_emotions"
        title: Texts.pick("还没有添加表情包，请到商店添加", "還沒有新增表情包，請到商店新增",
                          "No sticker packs added yet. Open the store to add one.")
    }
    ReorderList {
        id: rows
        objectName: "installedPacks"
        anchors.fill: parent
        visible: count > 0
        model: tab.store.installed
        onMoved: (from, drop) => tab.store.moveInstalled(from, drop)
        delegate: PackRow {
            id: packRow

            required property storePack row
            required property int index

            objectName: "installedPack-" + row.id
            width: rows.width
            height: rows.rowHeight
            z: rows.dragged === index ? 3 : 0
            color: rows.dragged === index ? Theme.surface : "transparent"
            transform: Translate { y: rows.dragged === packRow.index ? rows.dragOffset : 0 }
            pack: row
            subtitle: Texts.pick("长按右侧拖动可排序", "長按右側拖動可排序", "Long press and drag on the right to reorder")

            IconButton {
                objectName: "removePack-" + packRow.row.id
                anchors.verticalCenter: parent.verticalCenter
                iconName: "delete_outline"
                iconColor: Theme.error
                tip: Texts.get("remove")
                onClicked: tab.store.removePack(packRow.row.id)
            }
            DragHandle {
                objectName: "dragPack-" + packRow.row.id
                anchors.verticalCenter: parent.verticalCenter
                list: rows
                index: packRow.index
            }
        }
    }
}
