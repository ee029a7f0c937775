pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.ChatTools
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The messages saved as favourites on this device.
PageScaffold {
    id: page

    objectName: "favoritesPage"
    title: favorites.title
    actions: IconButton {
        objectName: "favoritesRefresh"
        iconName: "refresh"
        tip: Texts.get("refresh")
        onClicked: favorites.reload()
    }

    FavoriteMessagesPageState { id: favorites }

    AsyncList {
        id: list
        objectName: "favoriteRows"
        anchors.fill: parent
        topMargin: Theme.spaceM
        bottomMargin: Theme.spaceHuge
        source: favorites.rows
        emptyIcon: "bookmark_border"
        emptyTitle: Texts.pick("还没有收藏的消息", "還沒有收藏的訊息", "No saved messages yet")
        emptyMessage: Texts.pick("长按消息后点击“收藏”即可保存", "長按訊息後點擊「收藏」即可保存", "Long press a message and tap \"Favorite\" to save it")
        delegate: FavoriteMessageRow {
            width: list.width
            onOpened: favorites.open(row.key)
            onRemoveAsked: favorites.askToRemove(row.key)
            onSwipedAway: favorites.remove(row.key)
        }
    }
}
