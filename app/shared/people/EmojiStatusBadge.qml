import QtQuick
import Jorvex.Emoji

// The emoji status beside a name. Without one it takes no space, and creates nothing: every sender's name in a
// conversation has one.
Item {
    id: badge

    property string emoji
    property real size: 16

    visible: emoji !== ""
    implicitWidth: emoji ? size : 0
    implicitHeight: implicitWidth
    Accessible.role: Accessible.Graphic
    Accessible.ignored: !visible
    Accessible.name: emoji

    Loader {
        anchors.fill: parent
        active: badge.emoji !== ""
        sourceComponent: EmojiView { size: badge.size; characterScale: 0.85; emoji: badge.emoji; Accessible.ignored: true }
    }
}
