import QtQuick
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

DialogFrame {
    id: dialog

    property string message
    property var actions: []
    property bool unasked: false

    Label {
        width: parent.width
        visible: text !== ""
        text: dialog.message
        size: Theme.fontBodyLarge
        color: KitStyle.promptMessage
        wrapMode: Text.Wrap
        lineHeight: 1.1
    }

    buttons: Repeater {
        model: dialog.actions

        TextButton {
            required property var modelData
            required property int index
            readonly property bool main: index === dialog.actions.length - 1

            // Enter never confirms what cannot be undone.
            focus: main && !modelData.destructive && !dialog.unasked
            text: modelData.label
            horizontalPadding: 18
            verticalPadding: Theme.spaceM
            color: !main ? "transparent" : modelData.destructive ? Theme.error : Theme.accent
            textColor: main ? Theme.onFill : modelData.destructive ? Theme.danger : Theme.secondaryText
            onClicked: Nav.close(modelData.key)
        }
    }
}
