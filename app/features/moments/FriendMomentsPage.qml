import QtQuick
import Jorvex.I18n
import Jorvex.Media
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
        // Made once the friend is known, so that it is never for a moment the user's own, changeable cover.
        header: Loader {
            width: list.width
            height: active ? 180 : 0
            active: friend.userId !== ""
            sourceComponent: UserCover { userId: friend.userId }
        }
        delegate: Pressable {
            id: postRow
            required property moment row
            readonly property string cover: friend.coverOf(row.id)
            objectName: "friendMoment-" + row.id
            width: list.width
            height: Math.max(64, body.implicitHeight) + 2 * Theme.spaceM
            text: row.content
            onClicked: friend.open(row.id)

            Rectangle {
                id: thumb
                x: Theme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                width: postRow.cover !== "" ? 64 : 0
                height: 64
                visible: postRow.cover !== ""
                radius: Theme.radiusXs
                color: Theme.field
                Picture { anchors.fill: parent; source: postRow.cover; radius: Theme.radiusXs; decodeSize: Qt.size(128, 128) }
            }
            Column {
                id: body
                anchors { left: thumb.right; leftMargin: postRow.cover !== "" ? 12 : 0; right: chevron.left; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                spacing: Theme.spaceXs
                Label { width: parent.width; visible: postRow.row.content !== ""; text: postRow.row.content; size: Theme.fontBodyLarge; wrapMode: Text.Wrap; maximumLineCount: 3 }
                Label { visible: postRow.row.isVideo; text: "[" + Texts.get("video") + "]"; color: Theme.secondaryText }
                Label { text: Qt.formatDate(postRow.row.createdAt, "yyyy.M.d"); size: Theme.fontNote; color: Theme.secondaryText }
            }
            Icon {
                id: chevron
                anchors { right: parent.right; rightMargin: Theme.spaceL; verticalCenter: parent.verticalCenter }
                name: "chevron_right"
                size: Theme.fontTitle
                color: Theme.faintText
            }
            Divider { anchors { left: parent.left; leftMargin: Theme.spaceL; right: parent.right; bottom: parent.bottom } }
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
