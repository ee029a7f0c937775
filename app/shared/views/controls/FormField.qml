import QtQuick
import Jorvex.Theme
import Jorvex.Views

// An outlined input of one or several lines, with an optional label, error text and character limit.
Column {
    id: form

    property string text
    property string label
    property string hint
    property string error
    property string iconName
    property alias trailing: line.trailing
    property bool multiline: false
    property alias maxLines: box.maxLines
    // In characters as a reader counts them; 0 for no limit.
    property int maxLength: 0
    readonly property var editor: multiline ? box.editor : line
    readonly property color borderColor: error ? Theme.error
        : editor.activeFocus ? ConversationFormStyle.accent : ConversationFormStyle.line
    readonly property real borderWidth: editor.activeFocus ? 1.5 : 1

    signal accepted

    function take(typed: string) {
        const kept = maxLength > 0 ? TextTools.first(typed, maxLength) : typed;
        if (kept !== typed)
            editor.remove(kept.length, typed.length);
        text = kept;
    }

    spacing: 5

    Label {
        visible: text !== ""
        text: form.label
        size: Theme.fontNote
        weight: Font.DemiBold
        color: ConversationFormStyle.secondary
    }
    TextField {
        id: line
        width: parent.width
        height: 46
        visible: !form.multiline
        inset: 14
        text: form.multiline ? "" : form.text
        iconName: form.iconName
        placeholderText: form.hint
        placeholderTextColor: ConversationFormStyle.secondary
        fill: ConversationFormStyle.surface
        borderColor: form.borderColor
        borderWidth: form.borderWidth
        onTextEdited: form.take(text)
        onAccepted: form.accepted()
    }
    TextBox {
        id: box
        width: parent.width
        visible: form.multiline
        text: form.multiline ? form.text : ""
        placeholderText: form.hint
        color: ConversationFormStyle.surface
        border.color: form.borderColor
        border.width: form.borderWidth
        onTextChanged: if (form.multiline && text !== form.text) form.take(text)
    }
    Row {
        width: parent.width
        visible: form.error !== "" || form.maxLength > 0

        Label {
            width: parent.width - counter.width
            height: Math.max(1, implicitHeight)
            text: form.error
            size: Theme.fontSmall
            color: Theme.error
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }
        Label {
            id: counter
            text: form.maxLength > 0 ? `${TextTools.count(form.text)}/${form.maxLength}` : ""
            size: Theme.fontSmall
            color: ConversationFormStyle.secondary
        }
    }
}
