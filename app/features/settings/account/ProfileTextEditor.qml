import QtQuick
import Jorvex.I18n
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

// The own nickname or signature, edited on a page of its own.
PreferencePage {
    id: page

    // The one field that the text takes: a line for the nickname, a box for the signature.
    readonly property var input: textState.nickname ? line : box.editor

    title: textState.title
    actions: TextButton {
        objectName: "save"
        enabled: !textState.saving
        text: textState.saving ? "" : Texts.get("save")
        onClicked: textState.save(page.input.text)

        Spinner { anchors.centerIn: parent; visible: textState.saving; size: 18 }
    }

    ProfileTextEditorState { id: textState }
    // Once: what the user types is theirs.
    Component.onCompleted: input.text = textState.initial
    Connections {
        target: page.input
        // A paste keeps what fits; what typing would add beyond the limit never shows.
        function onTextChanged() {
            const input = page.input;
            const kept = textState.fitted(input.text);
            if (kept !== input.text) {
                const at = Math.min(input.cursorPosition, kept.length);
                input.text = kept;
                input.cursorPosition = at;
            }
            textState.edited();
        }
    }

    Column {
        x: Math.round((parent.width - width) / 2)
        y: Theme.spaceXl
        width: Math.min(680, parent.width - 2 * Theme.spaceXl)
        spacing: Theme.spaceS

        Rectangle {
            objectName: "profile-text-box"
            width: parent.width
            height: Math.max(100, (textState.nickname ? line.height : box.height) + 2 * Theme.spaceS)
            radius: Theme.radiusMl
            color: PreferenceSurface.paper

            TextField {
                id: line
                objectName: "profile-text-editor"
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.spaceS }
                visible: textState.nickname
                focus: visible
                fill: "transparent"
                placeholderText: textState.hint
                readOnly: textState.saving
                onAccepted: textState.save(text)
            }
            TextBox {
                id: box
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.spaceS }
                visible: !textState.nickname
                minLines: 4
                maxLines: 6
                color: "transparent"
                placeholderText: textState.hint
                editor.objectName: visible ? "profile-text-editor" : ""
                editor.focus: visible
                editor.readOnly: textState.saving
            }
        }
        Label {
            objectName: "count"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: `${TextTools.count(page.input.text)} / ${textState.limit}`
            size: Theme.fontNote
            color: Theme.secondaryText
        }
        Label {
            objectName: "error"
            width: parent.width
            visible: textState.error !== ""
            text: textState.error
            color: Theme.error
            wrapMode: Text.Wrap
            Accessible.role: Accessible.AlertMessage
            Accessible.ignored: !visible
        }
    }
}
