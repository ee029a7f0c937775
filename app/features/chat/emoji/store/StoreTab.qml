pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.I18n
import Jorvex.StickerStore
import Jorvex.Theme
import Jorvex.Views

// The catalogue's packs that match the search, each to add or remove, or to open.
Item {
    id: tab

    required property EmojiStorePageState store

    SearchField {
        id: search
        objectName: "packSearch"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.spaceL }
        implicitHeight: 40
        radius: Theme.radiusL
        placeholderText: Texts.pick("搜索表情包", "搜尋表情包", "Search sticker packs")
        text: tab.store.query
        onTextEdited: tab.store.query = text
    }
    ScrollList {
        objectName: "storePacks"
        anchors { top: search.bottom; topMargin: Theme.spaceS; bottom: parent.bottom; left: parent.left; right: parent.right }
        model: tab.store.packs
        delegate: PackRow {
            id: packRow

            required property storePack row

            objectName: "storePack-" + row.id
            width: ListView.view.width
            pack: row
            onClicked: tab.store.openPack(row.id)

            TextButton {
                objectName: "packButton-" + packRow.row.id
                anchors.verticalCenter: parent.verticalCenter
                color: packRow.row.installed ? Theme.field : Theme.accentContainer
                textColor: packRow.row.installed ? Theme.secondaryText : Theme.accentText
                size: Theme.fontNote
                radius: Theme.radiusXl
                text: packRow.row.installed ? Texts.pick("已添加", "已新增", "Added") : Texts.get("add")
                onClicked: tab.store.togglePack(packRow.row.id)
            }
        }
    }
}
