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
        objectName: "storeBody"
        anchors { top: tabs.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        visible: !store.loading

        // A sideways swipe on a touchpad, or a tilt of the wheel, turns to the tab beside: once per gesture
        // on a touchpad, once per step of a wheel. What is mostly upright is the lists' scrolling.
        WheelHandler {
            property real travel: 0
            property bool turned: false

            orientation: Qt.Horizontal
            target: null
            onWheel: event => {
                const fine = event.pixelDelta.x !== 0 || event.pixelDelta.y !== 0;
                const across = fine ? event.pixelDelta.x : event.angleDelta.x;
                const upright = fine ? event.pixelDelta.y : event.angleDelta.y;
                if (Math.abs(across) <= Math.abs(upright)) {
                    event.accepted = false;
                    return;
                }
                if (event.phase === Qt.ScrollBegin)
                    turned = false;
                travel = Math.sign(travel) === Math.sign(across) ? travel + across : across;
                if (!turned && Math.abs(travel) >= 120) {
                    store.tab = Math.max(EmojiStorePageState.Store, Math.min(EmojiStorePageState.Create, store.tab + (travel < 0 ? 1 : -1)));
                    turned = event.phase !== Qt.NoScrollPhase;
                    travel = 0;
                }
                if (event.phase === Qt.ScrollEnd)
                    turned = false;
            }
        }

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
