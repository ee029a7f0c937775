import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.Moments
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// The user's posts, the posts they liked, and what others did to their posts.
Rectangle {
    id: page

    property bool embedded: false

    objectName: "momentNotificationsPage"
    color: Theme.surface

    MomentNotificationsPageState { id: notices }

    Item {
        id: bar
        width: parent.width
        height: Theme.barHeight
        IconButton {
            id: back
            anchors { left: parent.left; leftMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
            iconName: page.embedded ? "close" : "arrow_back"
            tip: Texts.get("back")
            onClicked: notices.leave()
        }
        PageTitle {
            anchors { left: back.right; leftMargin: Theme.spaceS; right: clear.left; verticalCenter: parent.verticalCenter }
            text: Texts.get("moment_notifications")
            size: Theme.fontSubtitleLarge
            weight: Font.Medium
        }
        IconButton {
            id: clear
            objectName: "clearNotices"
            anchors { right: parent.right; rightMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
            visible: notices.tab === 2 && notices.received.count > 0
            iconName: "clear_all"
            tip: Texts.pick("清除全部", "清除全部", "Clear all")
            onClicked: notices.clearAll()
        }
    }

    Row {
        id: tabs
        anchors { top: bar.bottom; horizontalCenter: parent.horizontalCenter }
        spacing: Theme.spaceS
        Repeater {
            model: [Texts.get("my_moments_title"), Texts.pick("我的点赞", "我的按讚", "My Likes"), Texts.get("received_tab")]
            Pressable {
                id: tabButton
                required property string modelData
                required property int index
                objectName: "noticeTab" + index
                implicitWidth: caption.implicitWidth + 2 * Theme.spaceL
                implicitHeight: 36
                radius: 18
                color: notices.tab === index ? Theme.accentContainer : "transparent"
                text: modelData
                onClicked: notices.tab = index
                Label { id: caption; anchors.centerIn: parent; text: tabButton.modelData; weight: notices.tab === tabButton.index ? Font.DemiBold : Font.Normal; color: notices.tab === tabButton.index ? Theme.accentText : Theme.secondaryText }
            }
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; topMargin: Theme.spaceS; bottom: parent.bottom }

        AsyncList {
            id: mineList
            anchors.fill: parent
            visible: notices.tab === 0
            source: notices.mine
            emptyIcon: "article"
            emptyTitle: Texts.get("no_moments")
            onRetry: notices.reload()
            delegate: MomentTile {
                required property moment row
                width: mineList.width
                moment: row
                shareAction: Component { MomentShareButton { moment: row } }
                showsMore: true
                onOpened: notices.open(row.id, false)
                onCommentRequested: notices.open(row.id, true)
                onMoreRequested: notices.showActions(row.id)
                onMediaOpened: index => MomentViewer.showMedia(row, index)
            }
        }
        AsyncList {
            id: likedList
            anchors.fill: parent
            visible: notices.tab === 1
            source: notices.liked
            emptyIcon: "article"
            emptyTitle: Texts.pick("暂无点赞", "暫無按讚", "No likes yet")
            onRetry: notices.reload()
            delegate: MomentTile {
                required property moment row
                width: likedList.width
                moment: row
                shareAction: Component { MomentShareButton { moment: row } }
                onOpened: notices.open(row.id, false)
                onCommentRequested: notices.open(row.id, true)
                onMediaOpened: index => MomentViewer.showMedia(row, index)
            }
        }
        AsyncList {
            id: receivedList
            objectName: "receivedNotices"
            anchors.fill: parent
            visible: notices.tab === 2
            source: notices.received
            emptyIcon: "notifications_none"
            emptyTitle: Texts.pick("暂无通知", "暫無通知", "No notifications yet")
            onRetry: notices.reload()
            delegate: NoticeRow {
                required property momentNotice row
                width: receivedList.width
                notice: row
                onClicked: notices.open(row.momentId, !row.isLike)
            }
        }
    }
}
