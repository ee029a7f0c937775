import QtQuick
import Jorvex.ChatList
import Jorvex.Emoji
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Theme
import Jorvex.Views

// Who is typing, or else the last message. Its emoji are still frames, so that no row animates.
Row {
    id: view

    required property chatItem chat
    property string typingText
    property bool fadesPlaceholder
    property color color
    readonly property lastMessageLine line: InboxTexts.lastMessage(chat, Texts.language)
    readonly property bool typing: typingText !== ""
    readonly property bool faded: !typing && line.isPlaceholder && fadesPlaceholder

    height: 20
    spacing: Theme.spaceXs

    Loader {
        y: 1
        active: !view.typing && view.chat.hasPendingRequest
        visible: active
        sourceComponent: TagChip {
            readonly property int count: view.chat.pendingRequestCount

            text: Texts.pick("待审批", "待審批", "Pending") + (count > 99 ? " 99+" : count > 0 ? ` ${count}` : "")
            size: Theme.fontCaption
            radius: Theme.radiusS
            textColor: InboxStyle.alertDot
            color: Theme.fade(textColor, Theme.dark ? 0.18 : 0.1)
        }
    }
    Loader {
        y: 2
        active: !view.typing && view.line.icon !== ""
        visible: active
        sourceComponent: Icon { name: view.line.icon; size: Theme.fontSubtitle; color: view.color }
    }
    Label {
        width: view.width - x
        height: view.height
        visible: !pieces.active
        text: view.typingText || view.line.text
        color: view.typing ? Theme.accentText : view.color
        opacity: view.faded ? 0.6 : 1
        font.italic: view.typing || view.faded
        maximumLineCount: 1
    }
    Loader {
        id: pieces
        width: view.width - x
        height: view.height
        active: !view.typing && view.line.pieces.length > 0
        visible: active
        sourceComponent: Row {
            id: run

            Repeater {
                model: view.line.pieces
                Loader {
                    id: piece

                    required property string modelData
                    required property int index
                    readonly property bool isEmoji: index % 2 === 1
                    readonly property real room: run.width - x

                    anchors.verticalCenter: run.verticalCenter
                    opacity: room >= view.line.emojiSize ? 1 : 0
                    sourceComponent: isEmoji ? emoji : words

                    Component { id: emoji; EmojiView { emoji: piece.modelData; size: view.line.emojiSize; playing: false } }
                    Component {
                        id: words
                        Item {
                            implicitWidth: label.implicitWidth
                            implicitHeight: view.height

                            Label {
                                id: label
                                width: Math.max(0, piece.room)
                                height: view.height
                                text: piece.modelData
                                color: view.color
                            }
                        }
                    }
                }
            }
        }
    }
}
