import QtQuick
import QtQuick.Dialogs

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
    options: FileDialog.DontConfirmOverwrite
    onAccepted: answered(Array.from(selectedFiles))
    onRejected: answered([])
}
