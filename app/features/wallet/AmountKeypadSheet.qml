import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Wallet

// The amount keypad of the sending pages. Confirm hands the typed amount back; Cancel leaves it as it was.
// It has the surface and the round top corners of every sheet, which set it apart from the dimmed page in
// either look, and its keys are filled as fields are, so that each stands out from the sheet.
SheetFrame {
    id: sheet

    property string title
    property string amount

    implicitHeight: column.implicitHeight + 24
    focus: true
    // It takes the keys of the amount, and with them the focus: a reader is told of it by its title.
    Accessible.name: title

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
            // Filled keys are set apart in the rows as well as between them.
            columnSpacing: 6

            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "delete"]

                Pressable {
                    id: key

                    required property string modelData

                    width: (keys.width - 2 * keys.columnSpacing) / 3
                    height: 56
                    radius: 12
                    color: Theme.field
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
