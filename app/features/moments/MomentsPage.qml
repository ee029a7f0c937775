import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.Moments
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// The timeline: friends' and public posts, newest first, a page more as the end comes near.
Rectangle {
    id: page

    property bool embedded: false
    /// Opened on its own, with a way back.
    property bool standalone: false

    objectName: "momentsPage"
    color: Theme.surface

    MomentsPageState { id: feed }

    Item {
        id: bar
        width: parent.width
        height: Theme.barHeight
        IconButton {
            id: back
            anchors { left: parent.left; leftMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
            visible: page.standalone
            iconName: "arrow_back"
            tip: Texts.get("back")
            onClicked: Nav.back()
        }
        Label {
            anchors { left: page.standalone ? back.right : parent.left; leftMargin: Theme.spaceL; right: actions.left; verticalCenter: parent.verticalCenter }
            text: Texts.get("tab_square")
            size: Theme.fontSubtitleLarge
            weight: Font.Medium
        }
        Row {
            id: actions
            anchors { right: parent.right; rightMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
            IconButton {
                objectName: "momentsRefresh"
                enabled: !feed.refreshing
                iconName: "refresh"
                tip: Texts.get("refresh")
                onClicked: feed.refresh()
            }
            IconButton {
                objectName: "momentsNotifications"
                iconName: "notifications_none"
                tip: Texts.pick("动态通知", "動態通知", "Notifications")
                onClicked: feed.openNotifications()
                CountBadge {
                    objectName: "momentsNoticeCount"
                    anchors { right: parent.right; top: parent.top; margins: 2 }
                    count: feed.noticeCount
                    visible: count > 0
                }
            }
            IconButton {
                objectName: "momentsCompose"
                iconName: "photo_camera"
                tip: Texts.pick("发朋友圈", "發朋友圈", "Post")
                onClicked: feed.openComposer(page.Window.width)
            }
        }
    }

    AsyncList {
        id: list
        objectName: "momentsFeed"
        anchors { fill: parent; topMargin: bar.height }
        source: feed.moments
        emptyIcon: "article"
        emptyTitle: Texts.get("no_moments")
        onRetry: feed.refresh()
        cacheBuffer: 600
        header: Column {
            width: list.width

            Pressable {
                id: search
                objectName: "momentsSearch"
                x: Theme.spaceM
                width: parent.width - 2 * x
                height: 30
                radius: Theme.radiusS
                color: Theme.field
                text: Texts.get("search")
                onClicked: feed.openSearch()

                Row {
                    anchors.centerIn: parent
                    spacing: Theme.spaceXs

                    Icon { height: search.height; name: "search"; size: Theme.fontTitle; color: Theme.secondaryText }
                    Label { height: search.height; text: search.text; color: Theme.secondaryText }
                }
            }
            Item { width: 1; height: Theme.spaceM }
            UserCover { width: list.width; height: 160 }
        }
        onContentYChanged: if (contentHeight > 0 && contentY + height >= contentHeight - 500) feed.nearEnd()
        delegate: MomentTile {
            required property moment row
            objectName: "moment-" + row.id
            width: list.width
            moment: row
            shareAction: Component { MomentShareButton { moment: row } }
            showsMore: true
            onMoreRequested: feed.openOptions(row.id)
            onMenuRequested: position => feed.openMenuAt(row.id, position, Qt.size(page.Window.width, page.Window.height))
            onOpened: feed.openMoment(row.id, false)
            onCommentRequested: feed.openMoment(row.id, true)
            onLikeRequested: feed.like(row.id)
            onAuthorOpened: feed.openAuthor(row.id)
            onMediaOpened: index => MomentViewer.showMedia(row, index)
        }
        footer: Item {
            width: list.width
            height: feed.loadingMore || feed.allLoaded ? 56 : Theme.spaceM
            Row {
                anchors.centerIn: parent
                visible: feed.loadingMore
                spacing: Theme.spaceS
                Spinner { size: 16; anchors.verticalCenter: parent.verticalCenter }
                Label { text: Texts.get("loading"); color: Theme.secondaryText }
            }
            Label {
                objectName: "momentsAllLoaded"
                anchors.centerIn: parent
                visible: feed.allLoaded && !feed.loadingMore
                text: Texts.pick("— 已加载全部动态 —", "— 已載入全部動態 —", "— All moments loaded —")
                size: Theme.fontCaption
                color: Theme.secondaryText
            }
        }
    }
}
