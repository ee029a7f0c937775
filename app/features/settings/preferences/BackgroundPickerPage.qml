import QtQuick
import Jorvex.ChatAppearance
import Jorvex.I18n
import Jorvex.People
import Jorvex.Preferences
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The chat background: a preset gradient or a plain colour, which holds as soon as it is picked.
PreferencePage {
    id: page

    objectName: "backgroundPickerPage"
    title: Texts.pick("聊天背景", "聊天背景", "Chat background")
    color: PreferenceSurface.paper
    actions: [
        Loader {
            active: picker.roomMode && picker.appearance !== null
            visible: active
            sourceComponent: UseDefaultButton { appearance: picker.appearance; option: ChatAppearance.Background }
        },
        TextButton { text: Texts.get("done"); onClicked: Nav.close() }
    ]

    BackgroundPickerState { id: picker }

    Rectangle {
        id: preview
        x: Theme.spaceXl
        width: parent.width - 2 * x
        height: 280
        radius: Theme.radiusXl
        color: "transparent"

        Shadow { radius: preview.radius; blur: 10; offset: 4; color: PreferencesStyle.previewShadow }
        ChatBackgroundView {
            anchors.fill: parent
            radius: preview.radius
            background: picker.appearance ? picker.appearance.background : ({})

            PreviewBubble {
                x: 16; y: 60
                color: picker.appearance ? picker.appearance.incomingColor : Theme.paper
                text: Texts.pick("你好！今天怎么样？", "你好！今天怎麼樣？", "Hi! How is your day going?")
            }
            PreviewBubble {
                outgoing: true
                x: parent.width - width - 16; y: 120
                color: picker.appearance ? picker.appearance.outgoingColor : Theme.paper
                text: Texts.pick("很好，谢谢！你呢？", "很好，謝謝！你呢？", "Pretty good, thanks. How about you?")
            }
            PreviewBubble {
                x: 16; y: 180
                color: picker.appearance ? picker.appearance.incomingColor : Theme.paper
                text: Texts.pick("我也很好 😊", "我也很好 😊", "I am doing great too 😊")
            }
        }
    }
    GridView {
        id: grid
        FocusFollower { target: grid }
        Accessible.role: Accessible.List
        Accessible.ignored: !visible
        objectName: "gradientPresets"

        readonly property int columns: Math.max(1, Math.ceil((width + 12) / (92 + 12)))

        anchors { top: preview.bottom; topMargin: Theme.spaceHuge; bottom: options.top
                  left: parent.left; right: parent.right; leftMargin: Theme.spaceXl; rightMargin: Theme.spaceXl }
        clip: true
        cellWidth: width / columns
        cellHeight: (cellWidth - 12) * 4 / 3 + 12
        model: picker.gradients
        delegate: Item {
            id: cell

            required property var modelData
            required property int index
            readonly property bool chosen: picker.selected === index

            width: grid.cellWidth
            height: grid.cellHeight

            Pressable {
                objectName: "background-" + cell.index
                anchors { fill: parent; rightMargin: 12; bottomMargin: 12 }
                radius: Theme.radiusL
                text: Texts.pick("渐变 ", "漸層 ", "Gradient ") + (cell.index + 1)
                accessibleCheckable: true
                accessibleChecked: cell.chosen
                onClicked: picker.pickGradient(cell.index)

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusL
                    color: "transparent"
                    border.width: cell.chosen ? 3 : 0
                    border.color: Theme.accent
                    Behavior on border.width { NumberAnimation { duration: 200 } }
                }
                GradientBox {
                    anchors { fill: parent; margins: cell.chosen ? 3 : 0 }
                    direction: GradientBox.Down
                    radius: cell.chosen ? 9 : Theme.radiusL
                    colors: cell.modelData
                }
                ChatPattern {
                    anchors { fill: parent; margins: cell.chosen ? 3 : 0 }
                    radius: cell.chosen ? 9 : Theme.radiusL
                    opacity: 0.2
                    color: Theme.onFill
                }
                Rectangle {
                    anchors { top: parent.top; right: parent.right; margins: 6 }
                    visible: cell.chosen
                    width: 20
                    height: 20
                    radius: 10
                    color: Theme.accent

                    Icon { anchors.centerIn: parent; name: "check"; size: Theme.fontBody; color: Theme.onFill }
                }
            }
        }
    }
    Row {
        id: options
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: Theme.spaceXl }
        spacing: Theme.spaceL

        OptionButton {
            iconName: "photo_library"
            label: Texts.pick("从相册选择", "從相簿選擇", "Choose from Album")
            badge: Texts.pick("即将上线", "即將上線", "Soon")
            onClicked: picker.showAlbumSoon()
        }
        OptionButton {
            objectName: "solidBackgroundButton"
            iconName: "palette"
            label: Texts.pick("纯色背景", "純色背景", "Solid Background")
            onClicked: picker.chooseColor()
        }
    }

    component OptionButton: Pressable {
        id: option

        property string iconName
        property string label
        property string badge

        width: (options.width - options.spacing) / 2
        height: content.height + 24
        radius: Theme.radiusL
        color: PreferencesStyle.optionButton
        text: label

        Row {
            id: content
            anchors.centerIn: parent
            spacing: Theme.spaceM

            Icon { anchors.verticalCenter: parent.verticalCenter; name: option.iconName; size: Theme.fontTitleLarge; color: Theme.accent }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: option.label
                weight: Font.Medium
                color: PreferencesStyle.optionLabel
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                visible: option.badge !== ""
                width: badgeText.width + 12
                height: badgeText.height + 4
                radius: Theme.radiusM
                color: PreferencesStyle.accentTint

                Label {
                    id: badgeText
                    anchors.centerIn: parent
                    text: option.badge
                    size: Theme.fontTiny
                    weight: Font.DemiBold
                    color: Theme.accent
                }
            }
        }
    }
}
