import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.Settings
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views

// The user's own posts.
PreferencePage {
    objectName: "MyMomentsPage"
    title: Texts.get("my_moments_title")
    color: SettingsStyle.devicesCanvas

    MyMomentsPageState { id: mine }

    AsyncList {
        id: list
        anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width, 680)
        source: mine.moments
        emptyIcon: "article"
        emptyTitle: Texts.get("no_moments")
        onRetry: mine.reload()
        delegate: MomentTile {
            required property moment row
            width: list.width
            moment: row
            showsDelete: true
            onOpened: mine.open(row.id)
            onCommentRequested: mine.open(row.id)
            onDeleteRequested: mine.remove(row.id)
            onLikeRequested: mine.like(row.id)
            onMediaOpened: index => row.isVideo ? Viewers.showVideo(row.mediaUrls[0], row.videoThumbnail) : Viewers.showPhotos(row.mediaUrls, index)
        }
    }
}
