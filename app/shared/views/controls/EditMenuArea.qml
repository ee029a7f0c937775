import QtQuick
import Jorvex.I18n
import Jorvex.Views

// Gives the text editor that it lies in the usual menu on a right click.
MouseArea {
    // A TextInput or a TextEdit.
    required property var editor
    property bool secret: false
    // Replaces the editor's own paste.
    property var paste: null

    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    cursorShape: Qt.IBeamCursor
    onPressed: mouse => {
        const copyable = editor.selectedText !== "" && !secret;
        editor.forceActiveFocus();
        editor.persistentSelection = true;
        Menus.show(this, mouse.x, mouse.y, [
            { key: "cut", label: Texts.pick("剪切", "剪下", "Cut"), enabled: copyable && !editor.readOnly },
            { key: "copy", label: Texts.get("copy"), enabled: copyable },
            { key: "paste", label: Texts.pick("粘贴", "貼上", "Paste"), enabled: paste !== null || editor.canPaste },
            { key: "selectAll", label: Texts.get("select_all"), enabled: editor.length > 0 }
        ], key => {
            editor.forceActiveFocus();
            editor.persistentSelection = false;
            if (key === "paste" && paste)
                paste();
            else if (key)
                editor[key]();
        });
    }
}
