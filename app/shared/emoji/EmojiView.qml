import QtQuick
import Jorvex.Emoji

// One emoji in a square: its animation where it has one, and otherwise its character.
Item {
    id: root

    property string emoji
    property real size: 24
    property real characterScale: 0.8
    property alias playing: animation.playing

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.ignored: !visible
    Accessible.name: emoji

    VisibleLottie {
        id: animation

        anchors.fill: parent
        asset: EmojiAnimations.pathOf(root.emoji)
    }

    Text {
        anchors.centerIn: parent
        visible: animation.asset === "" || animation.failed
        text: visible ? root.emoji : ""
        textFormat: Text.PlainText
        font.pixelSize: Math.max(1, Math.round(root.size * root.characterScale))
    }
}
