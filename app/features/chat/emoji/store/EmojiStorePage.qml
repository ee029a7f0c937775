pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.I18n
import Jorvex.StickerStore
import Jorvex.Theme
import Jorvex.Views

// The sticker store: the catalogue, the packs the user has added, and the user's own emoji.
PageScaffold {
    id: page

    property int initialTab: 0

    objectName: "EmojiStorePage"
    title: Texts.pick("表情商店", "表情商店", "Sticker Store")

    EmojiStorePageState { id: store }

    StoreTabBar {
        id: tabs
        width: parent.width
        store: store
    }
    Spinner {
        anchors.centerIn: parent
        visible: store.loading
        size: 32
    }
    Item {
        anchors { top: tabs.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        visible: !store.loading

        StoreTab {
            anchors.fill: parent
            visible: store.tab === EmojiStorePageState.Store
            store: store
        }
        MyStickersTab {
            anchors.fill: parent
            visible: store.tab === EmojiStorePageState.MyStickers
            store: store
        }
        CustomEmojiTab {
            anchors.fill: parent
            visible: store.tab === EmojiStorePageState.Create
            store: store
        }
    }
}
