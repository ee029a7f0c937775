import QtQuick
import Jorvex.Router

DialogFrame {
    id: dialog

    property alias label: field.label
    property alias hint: field.hint
    property alias maxLength: field.maxLength
    property alias multiline: field.multiline
    property string initialValue
    property string confirmLabel
    property string cancelLabel
    property bool allowEmpty: true
    readonly property bool acceptable: allowEmpty || field.text.trim() !== ""

    function submit() {
        if (acceptable)
            Nav.close(field.text.trim());
    }

    implicitWidth: 460
    radius: 14
    color: ConversationFormStyle.surface
    Component.onCompleted: {
        field.editor.focus = true;
        field.editor.cursorPosition = field.editor.length;
    }

    FormField {
        id: field
        width: parent.width
        text: dialog.initialValue
        onAccepted: dialog.submit()
    }

    buttons: [
        TextButton {
            verticalPadding: 9
            text: dialog.cancelLabel
            textColor: ConversationFormStyle.secondary
            onClicked: Nav.close()
        },
        FilledButton {
            text: dialog.confirmLabel
            enabled: dialog.acceptable
            onClicked: dialog.submit()
        }
    ]
}
