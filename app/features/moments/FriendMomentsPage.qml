import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.Moments
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// A friend's posts that the user may see.
Rectangle {
    id: page

    objectName: "friendMomentsPage"
    color: Theme.surface

    FriendMomentsPageState { id: friend }

    PageBar { id: bar; width: parent.width; title: friend.title }

    AsyncList {
        id: list
        anchors { fill: parent; topMargin: bar.height }
        source: friend.moments
        emptyIcon: "article"
        emptyTitle: Texts.pick("暂无可见动态", "暫無可見動態", "No visible posts")
        onRetry: friend.refresh()
        delegate: MomentTile {
            required property moment row
            width: list.width
            moment: row
            shareAction: Component { MomentShareButton { moment: row } }
            onOpened: friend.open(row.id)
            onCommentRequested: friend.open(row.id)
            onMediaOpened: index => MomentViewer.showMedia(row, index)
        }
        footer: Item {
            width: list.width
            height: friend.hasMore ? 56 : 0
            TextButton {
                anchors.centerIn: parent
                visible: friend.hasMore
                enabled: !friend.moments.loading
                text: Texts.get("more")
                onClicked: friend.more()
            }
        }
    }
}
