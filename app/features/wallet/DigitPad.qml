import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The number pad of the PIN entry: 1 to 9, a blank, 0 and delete. Its keys are filled, so that each shows its
// shape on what the pad lies on, in a colour that the owner picks to stand out from that.
Grid {
    id: pad

    signal key(string key)

    property real keyHeight: 56
    required property color keyColor

    columns: 3
    rowSpacing: 4
    // Filled keys are set apart in the rows as well as between them.
    columnSpacing: 4

    Repeater {
        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "delete"]

        Pressable {
            id: cell

            required property string modelData

            width: (pad.width - 2 * pad.columnSpacing) / 3
            height: pad.keyHeight
            radius: 12
            // The blank stays a bare space.
            color: modelData !== "" ? pad.keyColor : "transparent"
            enabled: modelData !== ""
            // The blank below 7 only keeps the grid's place: there is nothing to tell of it. A key that does
            // not show, under another page, is not told of either.
            Accessible.ignored: modelData === "" || !visible
            focusPolicy: Qt.NoFocus
            tip: modelData === "delete" ? Texts.get("delete") : ""
            text: modelData === "delete" ? "" : modelData
            objectName: "pinKey" + modelData
            contentItem: Item {
                Label {
                    anchors.centerIn: parent
                    visible: cell.modelData !== "delete"
                    text: cell.modelData
                    size: 26
                    weight: Font.Medium
                }
                Icon {
                    anchors.centerIn: parent
                    visible: cell.modelData === "delete"
                    name: "backspace"
                    size: Theme.fontDisplay
                    color: Theme.text
                }
            }
            onClicked: pad.key(modelData)
        }
    }
}
