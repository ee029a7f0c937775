import QtQuick
import Jorvex.BubbleFrame
import Jorvex.Bubbles
import Jorvex.Emoji
import Jorvex.I18n
import Jorvex.Messages
import Jorvex.Theme
import Jorvex.Views

// What hangs below a bubble: the burn countdown, the offer to resend an attachment, and the reactions.
Column {
    id: extras

    required property BubbleInputs bubble
    readonly property messageItem message: bubble.message

    signal resendRequested

    width: bubble.maxWidth
    topPadding: Theme.spaceXs
    spacing: Theme.spaceXs

    // The countdown and the resend offer are rare; a row with reactions creates neither.
    Loader {
        x: extras.bubble.isOutgoing ? extras.width - width : 0
        active: extras.message.burnAfterRead && extras.message.burnCountdownSeconds > 0
        visible: active

        sourceComponent: Rectangle {
            width: countdown.x + countdown.implicitWidth + 9
            height: 22
            radius: 11
            color: BubbleStyle.burnBadge
            border.color: BubbleStyle.burnBadgeBorder

            Icon { x: 7; y: 4; name: "local_fire_department"; size: Theme.fontBody; color: BubbleStyle.burnIcon }
            Label {
                id: countdown

                readonly property int seconds: extras.message.burnCountdownSeconds

                x: 24
                height: 22
                text: Texts.pick(`${seconds} 秒后销毁`, `${seconds} 秒後銷毀`, `Deletes in ${seconds}s`)
                size: Theme.fontCaption
                weight: Font.DemiBold
                color: BubbleStyle.burnCountdown
            }
        }
    }
    Loader {
        x: extras.width - width
        width: Math.min(implicitWidth, extras.width)
        active: extras.bubble.isOutgoing && extras.message.status === "failed"
            && ["image", "gif", "video", "voice", "file"].includes(extras.message.type)
        visible: active

        sourceComponent: TextButton {
            verticalPadding: Theme.spaceXs
            iconName: "refresh"
            text: [extras.message.videoFailure, Texts.get("resend")].filter(Boolean).join(" · ")
            size: Theme.fontNote
            textColor: Theme.error
            onClicked: extras.resendRequested()
        }
    }
    Flow {
        objectName: "reactions"
        width: extras.width
        visible: chips.count > 0
        spacing: Theme.spaceXs
        layoutDirection: extras.bubble.isOutgoing ? Qt.RightToLeft : Qt.LeftToRight

        Repeater {
            id: chips

            readonly property var groups: BubbleRules.reactionGroups(extras.message)

            // By count, so that a row that passes to another message with as many reactions keeps its chips and
            // their animations.
            model: groups.length

            Rectangle {
                id: chip

                required property int index
                readonly property var group: chips.groups[index]

                width: 34 + (count.visible ? count.implicitWidth + 4 : 0)
                height: 26
                radius: Theme.radiusL
                color: BubbleStyle.reactionChip
                border.color: BubbleStyle.reactionChipBorder

                EmojiView { x: 6; y: 2; size: 22; characterScale: 0.64; emoji: chip.group?.emoji ?? ""; clip: true }
                Label {
                    id: count
                    x: 31
                    height: chip.height
                    visible: (chip.group?.count ?? 0) > 1
                    text: chip.group?.count ?? ""
                    size: Theme.fontSmall
                    weight: Font.Medium
                    color: BubbleStyle.reactionCount
                }
            }
        }
    }
}
