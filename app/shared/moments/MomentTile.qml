import QtQuick
import Jorvex.Emoji
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// One post as a row of a timeline: the author, the text, the pictures or the video, the topics, its age and
// the actions on it. It changes nothing itself; the list that shows it carries out what it asks for.
Pressable {
    id: tile

    property moment moment
    // Which post it is, as each of its actions tells a reader, in the interface language. A feed makes many
    // tiles, so it is worked out only while a reader listens.
    readonly property string about: Reader.listens && Texts.language >= 0 ? moment.about : ""
    /// The "more" control, for the feed's menu.
    property bool showsMore: false
    /// A delete control in place of "more", for one's own posts.
    property bool showsDelete: false
    /// The share control of the page that shows the post, after the comment.
    property Component shareAction: null
    // What the like and comment actions say while nobody has liked or commented; empty says nothing.
    property string likesLabel
    property string commentsLabel
    // The text's look: a timeline's by default; the post's own page in the shell's panel draws it larger.
    property int textSize: Theme.fontBodyLarge
    property real textLineHeight: 1.35
    property real textEmojiSize: 20
    /// The whole text in pieces, for the post's own page; without them the text stops after 12 lines.
    property var textPieces: null

    signal opened()
    signal deleteRequested()
    signal likeRequested()
    signal commentRequested()
    /// Where the "more" control is, in the window.
    signal moreRequested(point position)
    /// A secondary click on the post, at that point of the window.
    signal menuRequested(point position)
    signal authorOpened()
    signal mediaOpened(int index)

    text: moment.userName
    // A reader is told whose post it is and what it says, as the tile shows both.
    Accessible.name: moment.content.trim() === "" ? moment.userName
        : moment.userName + Texts.get("label_separator") + moment.content.trim().slice(0, 400)
    implicitHeight: column.implicitHeight + 2 * Theme.spaceL
    onClicked: tile.opened()
    Keys.onMenuPressed: tile.menuRequested(mapToItem(null, width / 2, height / 2))

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onPressed: mouse => tile.menuRequested(mapToItem(null, mouse.x, mouse.y))
    }

    AvatarView {
        id: avatar
        x: Theme.spaceS
        y: Theme.spaceL
        size: 40
        name: tile.moment.userName
        avatar: tile.moment.userAvatar
        // The one way to the author's profile that a screen reader is told of; the name beside it does the same.
        Accessible.role: Accessible.Button
        Accessible.ignored: !visible
        Accessible.name: `${Texts.get("profile")}: ${tile.moment.userName}`
        Accessible.onPressAction: tile.authorOpened()
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tile.authorOpened() }
    }

    Column {
        id: column
        anchors { left: avatar.right; leftMargin: Theme.spaceM; right: parent.right; rightMargin: Theme.spaceS; top: avatar.top }
        spacing: Theme.spaceXs

        Row {
            width: parent.width
            spacing: Theme.spaceXs
            Label {
                id: author
                objectName: "momentAuthor"
                width: Math.min(implicitWidth, parent.width - 24)
                text: tile.moment.userName
                size: Theme.fontSubtitle
                weight: Font.DemiBold
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tile.authorOpened() }
            }
            Icon {
                anchors.verticalCenter: author.verticalCenter
                visible: tile.moment.visibility !== 1
                name: tile.moment.visibility === 2 ? "people_outline" : tile.moment.visibility === 3 ? "person_outline" : "lock"
                size: Theme.fontBody
                color: MomentsStyle.meta
            }
        }
        AnimatedEmojiText {
            objectName: "momentText"
            width: parent.width
            visible: text !== "" && !tile.textPieces
            text: tile.textPieces ? "" : tile.moment.content
            size: tile.textSize
            lineHeight: tile.textLineHeight
            emojiSize: tile.textEmojiSize
            maximumLineCount: 12
        }
        // The pieces follow each other as the lines of one piece do, with no room between them.
        Column {
            width: parent.width
            visible: tile.textPieces !== null && tile.textPieces.length > 0
            Repeater {
                model: tile.textPieces ?? []
                AnimatedEmojiText {
                    required property string modelData
                    objectName: "momentText"
                    width: column.width
                    text: modelData
                    size: tile.textSize
                    lineHeight: tile.textLineHeight
                    emojiSize: tile.textEmojiSize
                }
            }
        }
        MomentMediaGrid {
            width: parent.width
            visible: implicitHeight > 0
            height: implicitHeight
            urls: tile.moment.mediaUrls
            video: tile.moment.isVideo
            cover: tile.moment.videoThumbnail
            onOpened: index => tile.mediaOpened(index)
        }
        Label {
            width: parent.width
            visible: tile.moment.topics.length > 0
            text: tile.moment.topics.map(topic => "#" + topic).join("  ")
            size: Theme.fontNote
            color: MomentsStyle.topic
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }
        // The age and the actions at the two ends, the actions on a line of their own when both do not fit.
        Item {
            id: footer
            readonly property bool wraps: age.implicitWidth + 4 + actionRow.width > width
            width: parent.width
            height: wraps ? age.implicitHeight + actionRow.height : actionRow.height
            Label {
                id: age
                anchors.verticalCenter: footer.wraps ? undefined : parent.verticalCenter
                text: Texts.language >= 0 ? tile.moment.timeAgo : ""
                size: Theme.fontSmall
                color: MomentsStyle.meta
            }
            Row {
                id: actionRow
                anchors { right: parent.right; bottom: parent.bottom }
                MomentAction {
                    about: tile.about
                    objectName: "momentLike"
                    iconName: tile.moment.isLiked ? "favorite" : "favorite_border"
                    iconColor: tile.moment.isLiked ? MomentsStyle.liked : MomentsStyle.meta
                    count: tile.moment.likeCount
                    emptyLabel: tile.likesLabel
                    tip: Texts.get("moment_like")
                    // A reader is told whether the user likes the post, as the heart shows.
                    accessibleCheckable: true
                    accessibleChecked: tile.moment.isLiked
                    // Liking, not unliking, bursts a heart over the post.
                    onClicked: {
                        if (!tile.moment.isLiked)
                            heart.play();
                        tile.likeRequested();
                    }
                }
                MomentAction {
                    about: tile.about
                    objectName: "momentComment"
                    iconName: "chat_bubble_outline"
                    count: tile.moment.commentCount
                    emptyLabel: tile.commentsLabel
                    tip: Texts.get("comment")
                    onClicked: tile.commentRequested()
                }
                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    active: tile.shareAction !== null
                    sourceComponent: tile.shareAction
                }
                MomentAction {
                    about: tile.about
                    objectName: "momentMore"
                    visible: tile.showsMore && !tile.showsDelete
                    iconName: "more_horiz"
                    tip: Texts.get("more")
                    onClicked: tile.moreRequested(mapToItem(null, width / 2, height))
                }
                MomentAction {
                    about: tile.about
                    objectName: "momentDelete"
                    visible: tile.showsDelete
                    iconName: "delete_outline"
                    tip: Texts.get("delete")
                    onClicked: tile.deleteRequested()
                }
            }
        }
    }
    Divider { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } }
    MomentLikeBurst {
        id: heart
        anchors.centerIn: parent
        width: 80
        height: 80
    }
}
