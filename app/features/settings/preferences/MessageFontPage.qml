import QtQuick
import Jorvex.ChatAppearance
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Theme
import Jorvex.Views

// The size of message text, with two samples that follow the slider. Nothing is kept before "Done".
PreferencePage {
    id: page

    objectName: "messageFontPage"
    title: Texts.get("font_size")
    actions: [
        Loader {
            active: fontState.roomMode && fontState.appearance !== null
            visible: active
            sourceComponent: UseDefaultButton { appearance: fontState.appearance; option: ChatAppearance.FontSize }
        },
        TextButton { objectName: "fontSizeDone"; text: Texts.get("done"); onClicked: fontState.done() }
    ]

    MessageFontPageState { id: fontState }

    ScrollColumn {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: panel.top }
        maxContentWidth: 680

        Sample { outgoing: true; text: Texts.pick("预览字体大小", "預覽字體大小", "Font size preview") }
        Sample {
            outgoing: false
            text: Texts.pick("拖动下面的滑块，可调整聊天文字大小。", "拖動下方的滑桿，可調整聊天文字大小。",
                             "Move the slider to change the chat text size.")
        }
    }
    Rectangle {
        id: panel
        anchors.bottom: parent.bottom
        width: parent.width
        height: controls.height + 40
        color: PreferenceSurface.paper

        Column {
            id: controls
            x: 24
            y: 22
            width: parent.width - 48
            spacing: Theme.spaceM

            Item {
                width: parent.width
                height: Math.max(large.height, label.height)

                Label { anchors.verticalCenter: parent.verticalCenter; text: "A"; size: Theme.fontSmall; color: PreferenceSurface.ink }
                Label {
                    id: label
                    objectName: "fontSizeLabel"
                    anchors.centerIn: parent
                    text: fontState.sizeLabel
                    color: PreferenceSurface.ink
                }
                Label {
                    id: large
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    text: "A"
                    size: Theme.fontHeadline
                    color: PreferenceSurface.ink
                }
            }
            Slider {
                objectName: "fontSizeSlider"
                width: parent.width
                from: 12
                to: 24
                stepSize: 2
                value: fontState.size
                Accessible.name: Texts.get("font_size")
                onMoved: fontState.choose(value)
            }
        }
    }

    component Sample: Item {
        id: sample

        required property bool outgoing
        property alias text: words.text

        width: parent.width
        height: Math.max(40, words.implicitHeight) + 10

        Rectangle {
            id: face
            x: sample.outgoing ? parent.width - width - 5 : 5
            y: 10
            width: 40
            height: 40
            radius: Theme.radiusXs
            color: PreferencesStyle.sampleAvatar
            Accessible.ignored: true

            Icon { anchors.centerIn: parent; name: "chat_bubble_outline"; size: Theme.fontTitle; color: Theme.onFill }
        }
        Label {
            id: words
            y: 10
            x: sample.outgoing ? face.x - 5 - width : face.x + face.width + 5
            width: Math.min(210, implicitWidth, sample.width - 60)
            height: Math.max(40, implicitHeight)
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            size: Math.round(fontState.size)
            color: sample.outgoing ? PreferenceSurface.muted : PreferenceSurface.ink
        }
    }
}
