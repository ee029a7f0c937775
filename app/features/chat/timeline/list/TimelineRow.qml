import QtQuick
import Jorvex.BubbleFrame
import Jorvex.Bubbles
import Jorvex.ChatContext
import Jorvex.Messages
import Jorvex.Theme
import Jorvex.Timeline
import Jorvex.Views

// One row of the timeline: the date above it where a day begins, then a bubble or a centred line.
Item {
    id: row

    required property messageItem message
    required property rowPlace place
    // The list hands this row on only to another message of this kind.
    required property string kind
    required property MessageTimelineState timeline
    readonly property ConversationContext context: timeline.context
    readonly property bool pickable: context.selecting && !place.isNotice

    readonly property bool lit: timeline.scroll.highlightedId === message.id
    readonly property string messageId: message.id
    property real glow: 0

    objectName: "message-" + message.id
    height: body.y + body.height
    onLitChanged: fade.restart()
    onMessageIdChanged: showGlow()
    Component.onCompleted: showGlow()

    function showGlow() {
        fade.stop();
        glow = lit ? 0.2 : 0;
    }

    NumberAnimation { id: fade; target: row; property: "glow"; to: row.lit ? 0.2 : 0; duration: 250 }

    Loader {
        id: divider

        width: row.width
        active: row.place.divider !== ""
        sourceComponent: NoticeLine { text: row.place.divider; margin: 16; shade: 0.2; weight: Font.Medium }
    }
    // The light on a message that a jump led to. It fades in and out, and stays with its message: a row that
    // passes to another drops it at once. Made only while it shows.
    Loader {
        anchors { fill: body; leftMargin: Theme.spaceS; rightMargin: Theme.spaceS }
        active: row.glow > 0
        sourceComponent: Rectangle {
            objectName: "highlight"
            radius: Theme.radiusL
            color: Theme.accent
            opacity: row.glow
        }
    }
    Loader {
        anchors.fill: body
        active: row.pickable
        sourceComponent: SelectableRow {
            selected: row.timeline.selection.keys.includes(row.message.key)
            text: row.message.senderName
            onClicked: row.timeline.selection.toggle(row.message.key)
        }
    }
    Loader {
        id: body

        y: divider.active ? divider.height : 0
        width: row.width
        enabled: !row.pickable
        sourceComponent: row.place.isNotice ? notice : bubble
    }
    Component {
        id: notice

        NoticeLine { text: row.place.notice }
    }
    Component {
        id: bubble

        MessageBubble {
            id: frame

            indent: row.pickable ? 32 : 0
            avatar: row.place.avatar
            showsHeading: row.place.showsHeading
            opensProfile: row.place.opensProfile
            onMenuRequested: position => row.timeline.menu.open(row.message.id, position, inputs.selectedText)
            onSenderClicked: row.timeline.openSender(row.message)
            onSenderHeld: if (!inputs.isOutgoing) row.context.requests.memberActionsRequested(row.message.senderId, row.message.senderName)
            onResendRequested: row.timeline.resend(row.message.id)

            bubble: BubbleInputs {
                id: inputs

                message: row.message
                context: row.context
                interactive: !row.pickable
                isSelfChat: row.context.isSelf
                isTopOfRun: row.place.isTopOfRun
                isBottomOfRun: row.place.isBottomOfRun
                maxWidth: Math.floor(Math.min(0.72 * row.width, 560, row.width - 110))
                fontSize: row.context.appearance.fontSize
                fill: row.message.isOutgoing ? row.context.appearance.outgoingColor : Theme.incomingBubble(row.context.appearance.incomingColor)
                onActivated: row.timeline.activate(row.message)
                onResendRequested: row.timeline.resend(row.message.id)
            }
        }
    }
}
