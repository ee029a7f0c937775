import QtQuick
import Jorvex.Composer
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The input bar under whatever belongs to the next message.
Rectangle {
    id: area

    required property Composition composition

    implicitHeight: stack.height
    color: Theme.surface

    Divider { width: parent.width }
    Column {
        id: stack
        width: parent.width

        ReplyEditPreview { width: parent.width; visible: area.composition.hasTarget; composition: area.composition }
        Item {
            width: parent.width
            height: banner.height + 8
            visible: area.composition.burnAfterRead

            Rectangle {
                id: banner
                x: 8
                y: 8
                width: parent.width - 16
                height: notice.height + 14
                radius: Theme.radiusL
                color: ComposerStyle.burnBanner
                border.color: ComposerStyle.burnBannerBorder

                Icon {
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    name: "local_fire_department"
                    size: Theme.fontTitle
                    color: ComposerStyle.burnIcon
                }
                Label {
                    id: notice
                    x: 36
                    y: 7
                    width: parent.width - x - 10
                    text: Texts.get("burn_after_read_banner")
                    size: Theme.fontNote
                    color: ComposerStyle.burnNotice
                    wrapMode: Text.Wrap
                }
            }
        }
        ChatInputBar {
            id: bar
            width: parent.width
            composition: area.composition
            picking: picker.active
        }
    }

    // These float over the messages, which therefore stay where they are.
    Loader {
        x: 14
        y: bar.y - height
        z: 1
        width: Math.min(area.width - 28, 440)
        active: area.composition.voice.holding
        sourceComponent: VoiceRecordOverlay { voice: area.composition.voice }
    }
    Loader {
        id: picker
        x: 8
        y: -height - 4
        width: Math.min(area.width - 16, 380)
        active: area.composition.mentions.candidates.count > 0 && !bar.hasDrafts && area.Window.height >= 260
        sourceComponent: MentionPicker { mentions: area.composition.mentions }
    }
}
