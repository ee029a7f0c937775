import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Wallet

// Sets the payment PIN, or changes it after the current one is verified.
PreferencePage {
    id: page

    property bool isUpdate: false

    title: pin.pageTitle

    SetPayPasswordPageState { id: pin }

    ScrollColumn {
        id: content
        anchors.fill: parent
        maxContentWidth: 460
        horizontalPadding: 20
        verticalPadding: 24
        spacing: 16
        focus: true
        // It takes the keys of the PIN, and with them the focus: a reader is told of it by the page's title.
        // Tab goes on from it to the page's bar, as from any stop, where it would otherwise rise to the
        // window and start again at the window's first control.
        activeFocusOnTab: true
        Accessible.name: page.title
        Component.onCompleted: forceActiveFocus()
        Keys.onPressed: (event) => {
            if (pin.pressKey(event.text, event.key, event.modifiers, event.isAutoRepeat))
                event.accepted = true
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: 20
            color: Theme.accent

            Icon {
                anchors.centerIn: parent
                name: pin.step === 0 ? "lock" : pin.step === 1 ? "lock_open" : "check_circle"
                size: 36
                color: Theme.onFill
            }
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: pin.heading
            size: Theme.fontHeadline
            weight: Font.Bold
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: pin.subtitle
            size: Theme.fontNote
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width
            height: cells.height

            PinCells {
                id: cells

                property real shift

                x: (parent.width - width) / 2 + shift
                cellSize: Math.max(12, Math.min(48, (page.width - 84) / 6))
                filled: pin.filled
                error: pin.error !== ""

                SequentialAnimation on shift {
                    id: shake
                    running: false
                    loops: 1
                    NumberAnimation { to: 10; duration: 50 }
                    NumberAnimation { to: -10; duration: 100 }
                    NumberAnimation { to: 6; duration: 100 }
                    NumberAnimation { to: 0; duration: 150 }
                }
                Connections {
                    target: pin
                    property int seen: 0
                    function onChanged() {
                        if (pin.errorCount !== seen) {
                            seen = pin.errorCount
                            shake.restart()
                        }
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: 48

            Spinner { anchors.centerIn: parent; visible: pin.loading }
            Label {
                objectName: "pinError"
                width: parent.width
                anchors.centerIn: parent
                horizontalAlignment: Text.AlignHCenter
                visible: !pin.loading && text !== ""
                text: pin.error
                color: Theme.error
                size: Theme.fontNote
                wrapMode: Text.Wrap
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6

            Repeater {
                model: pin.steps

                Rectangle {
                    required property int index
                    readonly property int stepOf: index + (pin.steps === 3 ? 0 : 1)

                    width: stepOf === pin.step ? 24 : 8
                    height: 8
                    radius: 4
                    color: stepOf <= pin.step ? Theme.accent : Theme.outline
                }
            }
        }
        DigitPad {
            width: parent.width
            keyHeight: 60
            // As the rows of a settings page stand on it.
            keyColor: PreferenceSurface.paper
            onKey: (key) => pin.press(key)
        }
    }
}
