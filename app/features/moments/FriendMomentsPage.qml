import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.Moments
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// A friend's posts that the user may see, under the friend's cover.
Rectangle {
    id: page

    objectName: "friendMomentsPage"
    color: Theme.surface

    FriendMomentsPageState { id: friend }

    PageBar {
        id: bar
        width: parent.width
        title: friend.title
        actions: IconButton {
            objectName: "friendMomentsRefresh"
            enabled: !friend.moments.loading
            iconName: "refresh"
            tip: Texts.get("refresh")
            onClicked: friend.refresh()
        }
    }

    ScrollList {
        id: list
        anchors { fill: parent; topMargin: bar.height }
        model: friend.moments
        header: UserCover { width: list.width; height: 180; userId: friend.userId }
        delegate: MomentTile {
            required property moment row
            width: list.width
            moment: row
            shareAction: Component { MomentShareButton { moment: row } }
            onOpened: friend.open(row.id)
            onCommentRequested: friend.open(row.id)
            onMediaOpened: index => MomentViewer.showMedia(row, index)
        }
        // Where the walk through the pages stopped: still loading, failed, more to come, or nothing at all.
        footer: Item {
            readonly property bool failed: friend.moments.error !== "" && !friend.moments.loading
            readonly property bool empty: list.count === 0 && !friend.moments.loading && !failed
            width: list.width
            height: friend.moments.loading || failed || friend.hasMore || empty ? 96 : 0
            Spinner { anchors.centerIn: parent; visible: friend.moments.loading }
            TextButton {
                objectName: "friendMomentsRetry"
                anchors.centerIn: parent
                visible: parent.failed
                iconName: "refresh"
                text: Texts.get("loading_failed") + " · " + Texts.get("retry")
                onClicked: friend.retry()
            }
            TextButton {
                anchors.centerIn: parent
                visible: friend.hasMore && !friend.moments.loading && !parent.failed
                text: Texts.get("more")
                onClicked: friend.more()
            }
            Label {
                anchors.centerIn: parent
                visible: parent.empty
                text: Texts.pick("暂无可见动态", "暫無可見動態", "No visible posts")
                color: Theme.secondaryText
            }
        }
    }
}
