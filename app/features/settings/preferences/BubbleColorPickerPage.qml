import QtQuick
import Jorvex.ChatAppearance
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The bubble colours: one of the preset pairs, which holds as soon as it is picked.
PreferencePage {
    id: page

    objectName: "bubblePickerPage"
    title: Texts.pick("气泡颜色", "氣泡顏色", "Bubble colors")
    color: PreferenceSurface.paper
    actions: [
        Loader {
            active: picker.roomMode && picker.appearance !== null
            visible: active
            sourceComponent: UseDefaultButton { appearance: picker.appearance; option: ChatAppearance.Bubbles }
        },
        TextButton { text: Texts.get("done"); onClicked: Nav.close() }
    ]

    BubblePickerState { id: picker }

    ChatBackgroundView {
        id: preview
        width: parent.width
        height: 158
        background: picker.appearance ? picker.appearance.background : ({})

        PreviewBubble {
            x: 16; y: 40
            color: picker.appearance ? picker.appearance.incomingColor : Theme.paper
            text: Texts.pick("收到的消息", "收到的消息", "Received message")
        }
        PreviewBubble {
            outgoing: true
            x: parent.width - width - 16; y: 92
            color: picker.appearance ? picker.appearance.outgoingColor : Theme.paper
            text: Texts.pick("发送的消息", "傳送的消息", "Sent message")
        }
    }
    Label {
        id: caption
        anchors { top: preview.bottom; topMargin: Theme.spaceXl; left: parent.left; leftMargin: Theme.spaceXl }
        text: Texts.pick("预设配色", "預設配色", "Preset Colors")
        weight: Font.DemiBold
        color: PreferencesStyle.fixedNote
    }
    GridView {
        id: grid
        FocusFollower { target: grid }
        Accessible.role: Accessible.List
        Accessible.ignored: !visible
        objectName: "bubblePresets"

        readonly property int columns: Math.max(1, Math.ceil((width + 10) / (80 + 10)))

        anchors { top: caption.bottom; topMargin: Theme.spaceL; bottom: parent.bottom; bottomMargin: Theme.spaceMl
                  left: parent.left; right: parent.right; leftMargin: Theme.spaceXl; rightMargin: Theme.spaceXl }
        clip: true
        cellWidth: width / columns
        cellHeight: (cellWidth - 10) / 0.85 + 10
        model: picker.presets
        delegate: Item {
            id: cell

            required property var modelData
            required property int index
            readonly property bool chosen: picker.selected === index

            width: grid.cellWidth
            height: grid.cellHeight

            Pressable {
                objectName: "bubbles-" + cell.index
                anchors { fill: parent; rightMargin: 10; bottomMargin: 10 }
                radius: Theme.radiusMl
                color: PreferencesStyle.bubbleTile
                borderColor: cell.chosen ? Theme.accent : PreferencesStyle.tileBorder
                text: Texts.pick("配色 ", "配色 ", "Preset ") + (cell.index + 1)
                accessibleCheckable: true
                accessibleChecked: cell.chosen
                onClicked: picker.pick(cell.index)

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusMl
                    color: "transparent"
                    border.width: cell.chosen ? 2 : 0
                    border.color: Theme.accent
                    Behavior on border.width { NumberAnimation { duration: 200 } }
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 5

                    Bar { color: cell.modelData.incoming }
                    Bar { color: cell.modelData.outgoing }
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: cell.chosen
                        name: "check_circle"
                        size: Theme.fontBody
                        color: Theme.accent
                    }
                }
            }
        }
    }

    component Bar: Rectangle {
        width: 36
        height: 14
        radius: 7
        border.width: 1
        border.color: PreferencesStyle.tileBorder
    }
}
