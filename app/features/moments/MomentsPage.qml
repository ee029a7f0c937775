import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.Moments
import Jorvex.People
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// The timeline: friends' and public posts, newest first, a page more as the end comes near. In the home
// shell's pane it is a waterfall of tiles under a bar; on its own it is a column of posts under a large cover.
Rectangle {
    id: page

    property bool embedded: false
    /// Opened on its own, with a way back.
    property bool standalone: false

    objectName: "momentsPage"
    // In the shell's pane, which is already filled with the surface; a second fill would cost every pixel again.
    color: embedded ? "transparent" : Theme.surface

    MomentsPageState { id: feed }

    Loader {
        anchors.fill: parent
        sourceComponent: page.embedded ? waterfall : timeline
    }

    Component {
        id: waterfall
        Item {
            Item {
                id: bar
                z: 1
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
                PageTitle {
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
                        tip: Texts.get("moment_feed_notifications")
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
                        tip: Texts.get("moment_compose")
                        onClicked: feed.openComposer(page.Window.width)
                    }
                }
            }
            MomentsPull {
                id: waterfallPull
                anchors.fill: flow
                flick: flow
                refreshing: feed.refreshing
                onPulledDown: feed.refresh()
            }
            WaterfallFeed {
                id: flow
                anchors { fill: parent; topMargin: bar.height }
                holder: feed
                header: Column {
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
                    UserCover { width: parent.width; height: 160 }
                }
            }
            Spinner {
                objectName: "momentsPulling"
                anchors.horizontalCenter: parent.horizontalCenter
                y: bar.height + Theme.spaceS
                visible: waterfallPull.waiting
            }
        }
    }

    Component {
        id: timeline
        Item {
            MomentsPull {
                id: timelinePull
                anchors.fill: list
                flick: list
                refreshing: feed.refreshing
                onPulledDown: feed.refresh()
            }
            AsyncList {
                id: list
                anchors.fill: parent
                objectName: "momentsFeed"
                source: feed.moments
                emptyIcon: "article"
                emptyTitle: Texts.get("no_moments")
                onRetry: feed.refresh()
                cacheBuffer: 600
                header: TimelineCover {
                    width: list.width
                    cover: UserCover { anchors.fill: parent }
                    topBar: Row {
                        anchors.fill: parent
                        IconButton {
                            visible: page.standalone
                            anchors.verticalCenter: parent.verticalCenter
                            iconName: "arrow_back"
                            iconColor: Theme.onFill
                            tip: Texts.get("back")
                            onClicked: Nav.back()
                        }
                        Item { width: parent.width - (page.standalone ? 3 : 2) * Theme.barHeight; height: 1 }
                        IconButton {
                            id: menu
                            objectName: "momentsCoverMenu"
                            anchors.verticalCenter: parent.verticalCenter
                            iconName: "more_horiz"
                            iconColor: Theme.onFill
                            tip: Texts.get("moment_cover_menu")
                            onClicked: feed.openCoverMenu(mapToItem(null, 0, height))
                            CountBadge {
                                objectName: "momentsNoticeCount"
                                anchors { right: parent.right; top: parent.top; margins: 2 }
                                count: feed.noticeCount
                                visible: count > 0
                            }
                        }
                        IconButton {
                            objectName: "momentsCompose"
                            anchors.verticalCenter: parent.verticalCenter
                            iconName: "photo_camera"
                            iconColor: Theme.onFill
                            tip: Texts.get("moment_compose")
                            onClicked: feed.openComposer(page.Window.width)
                        }
                    }
                    name: Label {
                        objectName: "momentsOwnName"
                        width: parent.width
                        visible: feed.ownName !== ""
                        horizontalAlignment: Text.AlignRight
                        text: feed.ownName
                        size: Theme.fontSubtitleLarge
                        weight: Font.Bold
                        color: Theme.onFill
                        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: feed.openMine() }
                    }
                    avatar: Pressable {
                        objectName: "momentsOwnAvatar"
                        anchors.fill: parent
                        visible: feed.ownId !== ""
                        tinted: false
                        text: Texts.get("moment_my_posts")
                        onClicked: feed.openMine()
                        AvatarView { anchors.fill: parent; size: 70; name: feed.ownName; avatar: feed.ownAvatar }
                    }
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
                footer: MomentsFeedEnd { width: list.width; holder: feed; bottomGap: 100 }
            }
            Spinner {
                objectName: "momentsPulling"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 70 + Theme.spaceS
                visible: timelinePull.waiting
            }
        }
    }
}
