import QtQuick
import Jorvex.Emoji
import Jorvex.I18n
import Jorvex.Media
import Jorvex.MomentRecords
import Jorvex.People
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// One post as a tile of the feed's waterfall: its cover, two lines of its text, the author and the like.
// A long press or a secondary click asks for the post's menu; the feed carries out what the tile asks for.
Pressable {
    id: tile

    property moment moment
    // Which post it is, as each of its actions tells a reader, in the interface language. A feed makes many
    // tiles, so it is worked out only while a reader listens.
    readonly property string about: Reader.listens && Texts.language >= 0 ? moment.about : ""
    readonly property int pictures: moment.isVideo ? 0 : moment.mediaUrls.length

    signal opened()
    signal likeRequested()
    signal authorOpened()
    /// Where the menu is to open, in the window.
    signal menuRequested(point position)

    text: moment.userName
    // A reader is told whose post it is and what it says, as the tile shows both.
    Accessible.name: moment.content.trim() === "" ? moment.userName
        : moment.userName + Texts.get("label_separator") + moment.content.trim().slice(0, 400)
    radius: Theme.radiusS
    // It lies on the feed's surface: only its outline is drawn.
    color: "transparent"
    borderColor: Theme.outline
    implicitHeight: column.implicitHeight
    // The feed hands a tile another post as it scrolls; a heart belongs to the post that it was played for, and
    // the keyboard's focus to the post that it reached: a tile handed another one lets the focus go, or a key
    // would act on a post that the user never came to.
    readonly property string key: moment.id
    onKeyChanged: {
        heart.active = false;
        for (let focused = Window.activeFocusItem; focused; focused = focused.parent) {
            if (focused === tile) {
                Window.activeFocusItem.focus = false;
                break;
            }
        }
    }
    onClicked: tile.opened()
    onPressAndHold: tile.menuRequested(mapToItem(null, width / 2, height / 2))
    Keys.onMenuPressed: tile.menuRequested(mapToItem(null, width / 2, height / 2))

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onPressed: mouse => tile.menuRequested(mapToItem(null, mouse.x, mouse.y))
    }

    Column {
        id: column
        width: parent.width

        // The cover keeps its shape before it loads: 16:9 for a video, square for one picture, taller than
        // wide for several.
        Item {
            id: cover
            width: parent.width
            visible: tile.moment.isVideo || tile.pictures > 0
            height: !visible ? 0 : tile.moment.isVideo ? width * 9 / 16 : tile.pictures === 1 ? width : width / 0.85

            // Until the picture covers it.
            Rectangle {
                anchors.fill: parent
                visible: picture.status !== Picture.Ready
                radius: Theme.radiusS
                color: tile.moment.isVideo && tile.moment.videoThumbnail.trim() === "" ? MomentsStyle.videoBlank : MomentsStyle.tileSurface
            }
            Picture {
                id: picture
                objectName: "momentCover"
                anchors.fill: parent
                radius: Theme.radiusS
                source: tile.moment.isVideo ? tile.moment.videoThumbnail.trim() : tile.pictures > 0 ? tile.moment.mediaUrls[0] : ""
                decodeSize: tile.moment.isVideo ? Qt.size(320, 400) : tile.pictures === 1 ? Qt.size(320, 320) : Qt.size(320, 360)
                opacity: status === Picture.Ready ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 150 } }
            }
            // What shows over the cover is made only for the covers that show it: a feed scrolls through
            // many tiles, and each item costs as it is made.
            Loader {
                anchors.centerIn: parent
                active: picture.status === Picture.Loading
                sourceComponent: Spinner { size: 24 }
            }
            Loader {
                anchors.centerIn: parent
                active: picture.status === Picture.Error && !(tile.pictures > 1)
                sourceComponent: Icon {
                    name: tile.moment.isVideo ? "videocam" : "broken_image"
                    size: tile.moment.isVideo ? 40 : 32
                    color: MomentsStyle.meta
                }
            }
            // A video without a picture of its own: a play mark on dark, nothing loaded.
            Loader {
                anchors.centerIn: parent
                active: tile.moment.isVideo
                sourceComponent: picture.source === "" ? playMark : playBadge
            }
            Loader {
                anchors { right: parent.right; bottom: parent.bottom; margins: Theme.spaceS }
                active: tile.pictures > 1
                sourceComponent: pictureCount
            }
        }

        Column {
            x: 10
            width: parent.width - 20
            topPadding: 10
            bottomPadding: 10 - (like.height - 20) / 2
            spacing: 8

            AnimatedEmojiText {
                objectName: "momentText"
                width: parent.width
                visible: text !== ""
                // Two lines never show more than this, and a long text would be laid out whole to measure it.
                text: tile.moment.content.length > 400 ? tile.moment.content.slice(0, 400) : tile.moment.content
                weight: Font.Medium
                lineHeight: 1.3
                emojiSize: 18
                maximumLineCount: 2
            }
            Item {
                width: parent.width
                height: like.height
                AvatarView {
                    id: avatar
                    anchors.verticalCenter: parent.verticalCenter
                    size: 20
                    name: tile.moment.userName
                    avatar: tile.moment.userAvatar
                    // As on every post, the avatar leads to its author.
                    Accessible.role: Accessible.Button
                    Accessible.ignored: !visible
                    Accessible.name: `${Texts.get("profile")}: ${tile.moment.userName}`
                    Accessible.onPressAction: tile.authorOpened()
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tile.authorOpened() }
                }
                Label {
                    objectName: "momentAuthor"
                    anchors { left: avatar.right; leftMargin: 6; right: like.left; verticalCenter: parent.verticalCenter }
                    text: tile.moment.userName
                    size: Theme.fontSmall
                    color: MomentsStyle.meta
                }
                MomentAction {
                    about: tile.about
                    id: like
                    objectName: "momentLike"
                    anchors { right: parent.right; rightMargin: -Theme.spaceXs; verticalCenter: parent.verticalCenter }
                    implicitHeight: 28
                    iconName: tile.moment.isLiked ? "favorite" : "favorite_border"
                    iconColor: tile.moment.isLiked ? MomentsStyle.liked : MomentsStyle.meta
                    count: tile.moment.likeCount
                    countSize: Theme.fontCaption
                    tip: Texts.get("moment_like")
                    // A reader is told whether the user likes the post, as the heart shows.
                    accessibleCheckable: true
                    accessibleChecked: tile.moment.isLiked
                    // Liking, not unliking, bursts a heart over the tile.
                    onClicked: {
                        if (!tile.moment.isLiked) {
                            heart.active = true;
                            (heart.item as MomentLikeBurst).play();
                        }
                        tile.likeRequested();
                    }
                }
            }
        }
    }
    Component {
        id: playMark
        Icon { name: "play_circle_outline"; size: 40; color: Theme.onFill }
    }
    Component {
        id: playBadge
        Rectangle {
            width: 44
            height: 44
            radius: 22
            color: MomentsStyle.badge
            Icon { anchors.centerIn: parent; name: "play_arrow"; size: 28; color: Theme.onFill }
        }
    }
    Component {
        id: pictureCount
        Rectangle {
            width: count.implicitWidth + 12 + 3 + 2 * Theme.spaceXs
            height: 20
            radius: 10
            color: MomentsStyle.badge
            Row {
                anchors.centerIn: parent
                spacing: 3
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "collections"; size: Theme.fontSmall; color: Theme.onFill }
                Label {
                    id: count
                    objectName: "momentPictureCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.pictures
                    size: Theme.fontCaption
                    weight: Font.Medium
                    color: Theme.onFill
                }
            }
        }
    }

    // Made at the first like: a feed makes tiles as it scrolls, and few of them are ever liked.
    Loader {
        id: heart
        anchors.centerIn: parent
        width: 80
        height: 80
        active: false
        sourceComponent: MomentLikeBurst {}
    }
}
