import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Wallet

// The amount keypad of the sending pages. Confirm hands the typed amount back; Cancel leaves it as it was.
Rectangle {
    id: sheet

    property string title
    property string amount

    implicitHeight: column.implicitHeight + 24
    color: Theme.surface
    focus: true
    // It takes the keys of the amount, and with them the focus: a reader is told of it by its title.
    Accessible.role: Accessible.Dialog
    Accessible.name: title
    Accessible.ignored: !visible

    AmountKeypadState { id: keypad }

    Keys.onPressed: (event) => { if (keypad.pressKey(event.text, event.key)) event.accepted = true }

    Column {
        id: column
        x: 16
        y: 8
        width: Math.min(parent.width - 32, 480)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        Item {
            width: parent.width
            height: 44

            TextButton {
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.get("cancel")
                textColor: Theme.secondaryText
                onClicked: Nav.close()
            }
            Label {
                anchors.centerIn: parent
                text: sheet.title
                size: Theme.fontSubtitleLarge
                weight: Font.DemiBold
            }
            TextButton {
                objectName: "confirmAmount"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: Texts.get("confirm_ok")
                weight: Font.DemiBold
                onClicked: keypad.confirm()
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4

            Label { anchors.baseline: typed.baseline; text: "¥"; size: 28; weight: Font.DemiBold }
            Label {
                id: typed
                text: keypad.text === "" ? "0.00" : keypad.text
                color: keypad.text === "" ? Theme.faintText : Theme.text
                size: 44
                weight: Font.DemiBold
            }
            Rectangle { anchors.verticalCenter: typed.verticalCenter; width: 2; height: 40; color: Theme.accent }
        }
        Grid {
            id: keys
            width: parent.width
            columns: 3
            rowSpacing: 6

            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "delete"]

                Pressable {
                    id: key

                    required property string modelData

                    width: keys.width / 3
                    height: 56
                    radius: 12
                    focusPolicy: Qt.NoFocus
                    objectName: "amountKey" + modelData
                    tip: modelData === "delete" ? Texts.get("delete") : ""
                    text: modelData === "delete" ? "" : modelData
                    contentItem: Item {
                        Label {
                            anchors.centerIn: parent
                            visible: key.modelData !== "delete"
                            text: key.modelData
                            size: 26
                            weight: Font.Medium
                        }
                        Icon {
                            anchors.centerIn: parent
                            visible: key.modelData === "delete"
                            name: "backspace"
                            size: Theme.fontDisplay
                            color: Theme.text
                        }
                    }
                    onClicked: keypad.press(modelData)
                }
            }
        }
    }
}
