pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.I18n
import Jorvex.StickerStore
import Jorvex.Theme
import Jorvex.Views

// "Store", "My Stickers" and "Create", the chosen one underlined: the bottom of the page's bar.
Rectangle {
    id: bar

    required property EmojiStorePageState store
    readonly property var titles: [Texts.pick("商店", "商店", "Store"),
                                   Texts.pick("我的表情", "我的表情", "My Stickers"),
                                   Texts.pick("制作表情", "製作表情", "Create")]

    objectName: "storeTabs"
    height: 44
    color: KitStyle.bar

    Row {
        anchors.fill: parent

        Repeater {
            model: bar.titles.length

            Pressable {
                id: tab

                required property int index
                readonly property bool chosen: bar.store.tab === index

                width: bar.width / bar.titles.length
                height: bar.height
                text: bar.titles[index]
                tinted: false
                Accessible.role: Accessible.PageTab
                Accessible.ignored: !visible
                Accessible.selected: chosen
                onClicked: bar.store.tab = index

                contentItem: Label {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: tab.text
                    size: Theme.fontBodyLarge
                    weight: tab.chosen ? Font.DemiBold : Font.Normal
                    color: tab.chosen ? Theme.text : Theme.secondaryText
                }
                Rectangle {
                    anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                    visible: tab.chosen
                    width: Math.min(parent.width - 2 * Theme.spaceL, 64)
                    height: 3
                    radius: 1.5
                    color: StickerStoreStyle.tabIndicator
                }
            }
        }
    }
}
