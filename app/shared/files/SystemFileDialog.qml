import QtQuick
import QtQuick.Dialogs
import Jorvex.I18n

// One showing of the system's file dialog, for FileChooser. With a `suggestion` it asks where to save.
FileDialog {
    property bool multiple: false
    property url folder
    property url suggestion
    readonly property bool saves: suggestion.toString() !== ""

    signal answered(var urls)

    function show(window) {
        parentWindow = window;
        currentFolder = folder;
        if (saves)
            selectedFile = suggestion;
        open();
    }

    fileMode: saves ? FileDialog.SaveFile : multiple ? FileDialog.OpenFiles : FileDialog.OpenFile
    acceptLabel: saves ? Texts.get("save") : Texts.get("discover_open")
    rejectLabel: Texts.get("cancel")
    options: FileDialog.DontConfirmOverwrite
    onAccepted: answered(Array.from(selectedFiles))
    onRejected: answered([])
}
