pragma ComponentBehavior: Bound

import QtQuick
import Jorvex.Emoji
import Jorvex.Theme
import Jorvex.Views

// Plain text whose known emoji are animated and whose web links can be clicked.
EmojiTextItem {
    id: root

    property int size: Theme.fontBody
    property int weight: Font.Normal

    font.pixelSize: size
    font.weight: weight
    color: Theme.text
    linkColor: Theme.link
    Accessible.role: Accessible.StaticText
    Accessible.ignored: !visible
    Accessible.name: text

    Repeater {
        // By count, so that the animations play on while a new width moves them.
        model: root.gaps.length

        EmojiView {
            required property int index
            readonly property var gap: root.gaps[index]

            x: gap?.x ?? 0
            y: gap?.y ?? 0
            size: root.emojiSize
            emoji: gap?.emoji ?? ""
        }
    }

    HoverHandler {
        id: hover
    }

    MouseArea {
        property string link

        anchors.fill: parent
        cursorShape: hover.hovered && root.linkAt(hover.point.position) ? Qt.PointingHandCursor : undefined
        // A press beside the links belongs to whatever lies beneath the text.
        onPressed: mouse => {
            link = root.linkAt(Qt.point(mouse.x, mouse.y));
            mouse.accepted = link !== "";
        }
        onClicked: Links.openLink(link)
    }
}
