import QtQuick
import Jorvex.Emoji
import Jorvex.Inbox
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// One message of the preview: a system line, a big emoji or a bubble.
Item {
    id: message

    required property previewMessage row
    required property ChatPreviewState owner
    property bool isPrivate
    readonly property bool namesSender: !row.mine && !isPrivate

    component Stamp: Row {
        id: stamp

        property string time
        property bool mine
        property color color

        spacing: 3

        Label { text: stamp.time; size: Theme.fontTiny; color: stamp.color; opacity: 0.55 }
        Icon { visible: stamp.mine; name: "done_all"; size: Theme.fontNote; color: stamp.color; opacity: 0.6 }
    }

    height: content.height

    Loader {
        id: content
        x: Math.round((message.width - width) * (message.row.isSystem ? 0.5 : message.row.mine ? 1 : 0))
        sourceComponent: message.row.isSystem ? systemLine : message.row.isBigEmoji ? bigEmoji : bubble
    }
    Component {
        id: systemLine
        Rectangle {
            implicitWidth: line.width + 20
            implicitHeight: line.height + 8
            radius: Theme.radiusM
            color: InboxStyle.previewBubbleShade

            Label {
                id: line
                x: 10
                y: 4
                width: Math.min(implicitWidth, message.width - 40)
                text: message.row.text
                size: Theme.fontNote
                color: Theme.onFill
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
    Component {
        id: bigEmoji
        Column {
            spacing: Theme.spaceTiny

            Item {
                width: 80
                height: 80
                clip: true
                Accessible.role: Accessible.Graphic
                Accessible.ignored: !visible
                Accessible.name: message.row.text

                VisibleLottie { anchors.fill: parent; asset: message.row.animation }
                Label { anchors.centerIn: parent; visible: message.row.animation === ""; text: message.row.text.slice(0, 16); size: 48 }
            }
            Stamp { time: message.row.time; mine: message.row.mine; color: Theme.text }
        }
    }
    Component {
        id: bubble
        Row {
            spacing: Theme.spaceS

            Rectangle {
                width: 28
                height: 28
                radius: Theme.radiusXs
                visible: message.namesSender
                color: message.row.senderColor

                Label {
                    anchors.centerIn: parent
                    text: message.row.senderName ? PersonStyle.initial(message.row.senderName) : "?"
                    size: Theme.fontSmall
                    weight: Font.DemiBold
                    color: Theme.onFill
                }
            }
            Rectangle {
                id: shape

                readonly property color ink: message.owner.inkOn(color)
                readonly property real room: Math.min(0.55 * message.Window.width, message.width - 60) - 20

                width: lines.width + 20
                height: lines.height + 11
                radius: Theme.radiusM
                color: message.row.mine ? message.owner.appearance.outgoingColor : Theme.incomingBubble(message.owner.appearance.incomingColor)

                // The corner on the sender's side is sharper.
                Rectangle { x: message.row.mine ? shape.width - 12 : 0; y: shape.height - 12; width: 12; height: 12; radius: Theme.radiusXs; color: shape.color }
                Column {
                    id: lines
                    x: 10
                    y: 6
                    spacing: 3

                    Label {
                        width: Math.min(implicitWidth, shape.room)
                        visible: message.namesSender && text !== ""
                        text: message.row.senderName.slice(0, 200)
                        size: Theme.fontSmall
                        weight: Font.DemiBold
                        color: message.row.senderColor
                        maximumLineCount: 1
                    }
                    Label {
                        width: Math.min(implicitWidth, shape.room)
                        text: message.row.text
                        size: message.owner.appearance.fontSize
                        color: shape.ink
                        wrapMode: Text.Wrap
                    }
                    Stamp { time: message.row.time; mine: message.row.mine; color: shape.ink }
                }
            }
        }
    }
}
