import QtQuick
import Jorvex.I18n
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// A channel's subscribers, looked through by name.
PageScaffold {
    id: page

    property string chatId

    title: Texts.get("subscribers")
    color: ProfileStyle.page

    ChannelSubscribersPageState { id: subscribers }

    Item {
        id: searchBand
        width: parent.width
        height: 36 + 2 * Theme.spaceXl

        SearchField {
            objectName: "subscriberSearch"
            anchors { fill: parent; margins: Theme.spaceXl }
            placeholderText: Texts.pick("搜索订阅者", "搜尋訂閱者", "Search subscribers")
            onTextEdited: subscribers.search(text)
            onCleared: subscribers.search("")
        }
    }
    // One Tab stop: the arrow keys, Home and End walk the subscribers loaded.
    AsyncList {
        id: list
        objectName: "subscriberList"
        anchors { top: searchBand.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width, 600)
        source: subscribers.rows
        emptyIcon: "group"
        emptyTitle: subscribers.searching ? Texts.pick("未找到匹配的订阅者", "未找到匹配的訂閱者", "No matching subscribers found")
                                          : Texts.pick("暂无订阅者", "暫無訂閱者", "No subscribers")
        onRetry: subscribers.retry()
        walksRows: true
        delegate: GroupMemberCell {
            id: subscriber
            required property int index
            readonly property bool tabStop: index === list.stop
            readonly property Item focusTarget: subscriber
            objectName: "subscriber_" + row.id
            focusPolicy: tabStop ? Qt.TabFocus : Qt.NoFocus
            // The row fills the list, which clips: the ring lies just inside.
            focusOutset: -2
            onTabStopChanged: if (!tabStop) list.letGo(subscriber)
            presence: false
            onClicked: subscribers.open(row.id)
        }
    }
}
