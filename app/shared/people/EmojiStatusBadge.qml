import QtQuick
import Jorvex.Emoji

// The emoji status beside a name. Without one it takes no space.
EmojiView {
    size: 16
    characterScale: 0.85
    visible: emoji !== ""
    implicitWidth: emoji ? size : 0
    implicitHeight: implicitWidth
}
