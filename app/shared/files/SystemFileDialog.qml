import QtQuick
import QtQuick.Dialogs
import Jorvex.I18n
import Jorvex.Theme

// One showing of the system's file dialog, for FileChooser. With a `suggestion` it asks where to save.
FileDialog {
    property bool multiple: false
    property url folder
    property url suggestion
    readonly property bool saves: suggestion.toString() !== ""

    signal answered(var urls)

    // Where the desktop has no dialog of its own, the toolkit draws one in the window's palette.
    function paint(palette) {
        palette.window = Theme.card;
        palette.windowText = Theme.text;
        palette.base = Theme.card;
        palette.alternateBase = Theme.field;
        palette.text = Theme.text;
        palette.button = Theme.field;
        palette.buttonText = Theme.text;
        palette.brightText = Theme.text;
        palette.highlight = Theme.accent;
        // The drawn dialog marks its current row with a pale tint of the highlight, under this colour.
        palette.highlightedText = Theme.text;
        palette.light = Theme.menu;
        palette.midlight = Theme.field;
        palette.mid = Theme.outline;
        palette.dark = Theme.outline;
        palette.shadow = FileDialogStyle.shadow;
        palette.placeholderText = Theme.faintText;
        palette.toolTipBase = Theme.menu;
        palette.toolTipText = Theme.text;
    }

    function show(window) {
        if (window.palette)
            paint(window.palette);
        parentWindow = window;
        painter.target = Theme;
        currentFolder = folder;
        if (saves)
            selectedFile = suggestion;
        open();
        const layers = window.contentItem.children;
        for (let index = 0; index < layers.length; ++index) {
            if (String(layers[index]).startsWith("QQuickOverlay"))
                dress(layers[index]);
        }
    }

    // The drawn dialog's folder bar is white whatever the palette says, and its rows lay a file's size and
    // date out across the filter box's width rather than their own, so that in a narrow window they overlap.
    function dress(item) {
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index];
            if (String(child).startsWith("FolderBreadcrumbBar"))
                child.background.color = Qt.binding(() => Theme.field);
            else if (child.objectName === "fileDialogListView")
                rows.target = child.contentItem;
            else
                dress(child);
        }
    }

    function fit(content) {
        for (let index = 0; index < content.children.length; ++index) {
            const row = content.children[index];
            if (row.fileDetailRowWidth !== undefined)
                row.fileDetailRowWidth = Qt.binding(() => row.width - row.rightPadding);
        }
    }

    fileMode: saves ? FileDialog.SaveFile : multiple ? FileDialog.OpenFiles : FileDialog.OpenFile
    acceptLabel: saves ? Texts.get("save") : Texts.get("discover_open")
    rejectLabel: Texts.get("cancel")
    options: FileDialog.DontConfirmOverwrite
    onAccepted: answered(Array.from(selectedFiles))
    onRejected: answered([])

    // Rows come and go as the folder changes and the list scrolls.
    property Connections rows: Connections {
        target: null
        function onChildrenChanged() {
            fit(target);
        }
    }

    // The look may turn while the dialog is open.
    property Connections painter: Connections {
        target: null
        function onDarknessChanged() {
            if (parentWindow?.palette)
                paint(parentWindow.palette);
        }
    }
}
