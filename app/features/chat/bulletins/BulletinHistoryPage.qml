import QtQuick
import Jorvex.Bulletins
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Window

PageScaffold {
    id: page

    readonly property real columnWidth: Math.min(720, width - 32)

    title: Texts.get("bulletins")
    actions: IconButton {
        enabled: !history.busy
        iconName: "refresh"
        tip: Texts.get("refresh")
        onClicked: history.refresh()
    }

    WindowMediaPreview {}
    BulletinHistoryState { id: history }

    BulletinBanner { id: banner; x: Math.round((page.width - width) / 2); y: 8; width: page.columnWidth; radius: Theme.radiusM }
    ScrollList {
        id: list
        anchors { fill: parent; topMargin: banner.visible ? banner.y + banner.height : 0 }
        model: history.rows
        header: Item { height: 12 }
        delegate: Item {
            id: entry

            required property bulletinRow row

            width: list.width
            height: card.height + 12

            BulletinCard { id: card; x: banner.x; width: page.columnWidth; bulletin: entry.row; onClicked: history.open(bulletin) }
        }
        footer: Item {
            width: list.width
            height: 72

            Label {
                anchors.centerIn: parent
                visible: list.count === 0
                text: Texts.get("no_bulletins")
                color: Theme.secondaryText
            }
            TextButton {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: list.count > 0 && history.hasMore
                enabled: !history.busy
                text: Texts.pick("查看更多", "查看更多", "Load more")
                onClicked: history.loadMore()
            }
        }
    }
}
