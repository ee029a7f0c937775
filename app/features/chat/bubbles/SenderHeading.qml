import QtQuick
import Jorvex.BubbleFrame
import Jorvex.Bubbles
import Jorvex.People
import Jorvex.Theme

// The sender's name above a bubble.
MouseArea {
    id: heading

    required property BubbleInputs bubble

    objectName: "senderHeading"
    implicitWidth: status.x + status.width
    implicitHeight: 19
    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor

    ColoredNameView {
        id: name
        width: Math.min(implicitWidth, heading.bubble.maxWidth - 18)
        height: heading.height
        name: heading.bubble.message.senderName
        nicknameColor: heading.bubble.message.senderNicknameColor
        size: Theme.fontNote
        weight: Font.DemiBold
        color: BubbleRules.headingColor(heading.bubble.message.senderId, Theme.dark)
    }
    EmojiStatusBadge {
        id: status
        x: name.width + 4
        y: 2
        size: 14
        emoji: heading.bubble.message.senderEmojiAvatar
    }
}
