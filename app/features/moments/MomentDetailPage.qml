import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.Moments
import Jorvex.People
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// One post in full, its comments, and a field to add one.
Rectangle {
    id: page

    property bool embedded: false
    property bool focusComment: false
    readonly property string commentsText: Texts.get("comments")

    objectName: "momentDetailPage"
    color: Theme.surface

    MomentDetailPageState { id: detail }

    Item {
        id: bar
        width: parent.width
        height: Theme.barHeight
        IconButton {
            id: back
            anchors { left: parent.left; leftMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
            iconName: page.embedded ? "close" : "arrow_back"
            tip: Texts.get("back")
            onClicked: detail.leave()
        }
        PageTitle {
            anchors { left: back.right; leftMargin: Theme.spaceS; right: parent.right; verticalCenter: parent.verticalCenter }
            text: Texts.pick("动态详情", "動態詳情", "Moment Details")
            size: Theme.fontSubtitleLarge
            weight: Font.Medium
        }
    }

    Loader {
        anchors { fill: parent; topMargin: bar.height }
        active: !detail.loaded
        sourceComponent: detail.failure !== "" ? failed : loading
    }
    Component { id: loading; LoadingState {} }
    Component { id: failed; ErrorState { message: detail.failure; onRetry: detail.retry() } }

    ScrollList {
        id: list
        objectName: "momentComments"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: commentBar.top }
        visible: detail.loaded
        model: detail.comments
        header: Column {
            width: list.width
            MomentTile {
                width: parent.width
                moment: detail.moment
                textSize: page.embedded ? Theme.fontSubtitle : Theme.fontBodyLarge
                textLineHeight: page.embedded ? 1.6 : 1.35
                textEmojiSize: page.embedded ? 22 : 20
                textPieces: detail.textPieces
                shareAction: Component { MomentShareButton { moment: detail.moment; showLabel: true } }
                showsMore: true
                likesLabel: Texts.pick("赞", "讚", "Likes")
                commentsLabel: page.commentsText
                onMoreRequested: position => page.embedded ? detail.openMenuAt(position, Qt.size(page.Window.width, page.Window.height))
                                                           : detail.openMenu()
                onMenuRequested: position => detail.openMenuAt(position, Qt.size(page.Window.width, page.Window.height))
                onLikeRequested: detail.like()
                onCommentRequested: field.forceActiveFocus()
                onAuthorOpened: detail.openAuthor(detail.moment.userId, detail.moment.userName, detail.moment.userAvatar)
                onMediaOpened: index => MomentViewer.showMedia(detail.moment, index)
            }
            Row {
                x: Theme.spaceL
                height: 44
                spacing: Theme.spaceS
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "chat_bubble_outline"; size: Theme.fontBodyLarge; color: Theme.secondaryText }
                Label { anchors.verticalCenter: parent.verticalCenter; text: page.commentsText; size: Theme.fontBodyLarge; weight: Font.DemiBold }
                CountBadge { objectName: "commentCount"; anchors.verticalCenter: parent.verticalCenter; count: detail.comments.count; visible: count > 0 }
            }
            Divider { width: parent.width }
            Item {
                width: parent.width
                height: 120
                visible: detail.comments.count === 0
                Spinner { anchors.centerIn: parent; visible: detail.comments.loading }
                TextButton {
                    anchors.centerIn: parent
                    visible: detail.comments.error !== ""
                    iconName: "refresh"
                    text: detail.comments.error + " · " + Texts.get("retry")
                    onClicked: detail.retryComments()
                }
                Column {
                    anchors.centerIn: parent
                    visible: !detail.comments.loading && detail.comments.error === ""
                    spacing: Theme.spaceXs
                    Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "chat_bubble_outline"; size: 40; color: Theme.faintText }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: Texts.pick("暂无评论", "暫無評論", "No comments yet"); color: Theme.secondaryText }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: Texts.pick("快来抢沙发~", "快來搶沙發~", "Be the first to comment"); size: Theme.fontCaption; color: Theme.faintText }
                }
            }
        }
        delegate: CommentRow {
            required property momentComment row
            width: list.width
            comment: row
            onAuthorOpened: detail.openAuthor(row.userId, row.userName, row.userAvatar)
        }
    }

    Row {
        id: commentBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.spaceS }
        visible: detail.loaded
        height: 44
        spacing: Theme.spaceS
        IconButton {
            objectName: "commentEmoji"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "sentiment_satisfied"
            tip: Texts.get("emoji")
            onClicked: detail.openEmoji(field)
        }
        TextField {
            id: field
            objectName: "commentField"
            width: parent.width - 2 * 44 - 2 * parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: Texts.get("write_comment")
            text: detail.draft
            onTextChanged: detail.draft = text
            onAccepted: detail.send()
            Component.onCompleted: if (page.focusComment) forceActiveFocus()
        }
        IconButton {
            objectName: "commentSend"
            anchors.verticalCenter: parent.verticalCenter
            enabled: field.text !== "" && !detail.sending
            iconName: "send"
            iconColor: Theme.accent
            tip: Texts.get("send")
            onClicked: detail.send()
        }
    }
}
