import QtQuick
import Jorvex.Emoji
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// One comment under a post: who wrote it, when, and what.
Item {
    id: row

    property momentComment comment

    signal authorOpened()

    implicitHeight: Math.max(avatar.height, text.y + text.height) + 2 * Theme.spaceM

    AvatarView {
        id: avatar
        objectName: "commentAuthor"
        x: Theme.spaceL
        y: Theme.spaceM
        size: 36
        name: row.comment.userName
        avatar: row.comment.userAvatar
        // The one way to the commenter's profile that a screen reader is told of; the name beside it does the same.
        Accessible.role: Accessible.Button
        Accessible.ignored: !visible
        Accessible.name: `${Texts.get("profile")}: ${row.comment.userName}`
        Accessible.onPressAction: row.authorOpened()
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: row.authorOpened() }
    }
    Row {
        id: head
        anchors { left: avatar.right; leftMargin: Theme.spaceM; right: parent.right; rightMargin: Theme.spaceL; top: avatar.top }
        spacing: Theme.spaceS
        Label {
            width: Math.min(implicitWidth, head.width - when.width - head.spacing)
            text: row.comment.userName
            size: Theme.fontBody
            weight: Font.DemiBold
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: row.authorOpened() }
        }
        Label { id: when; text: Texts.language >= 0 ? row.comment.timeAgo : ""; size: Theme.fontCaption; color: Theme.secondaryText }
    }
    AnimatedEmojiText {
        id: text
        objectName: "commentText"
        anchors { left: head.left; right: head.right; top: head.bottom; topMargin: Theme.spaceXs }
        text: row.comment.content
        size: Theme.fontBodyLarge
        lineHeight: 1.4
        emojiSize: 20
        maximumLineCount: 40
    }
    Divider { anchors { left: head.left; right: parent.right; bottom: parent.bottom } }
}
