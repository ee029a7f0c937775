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

    // The parts of the drawn dialog that were given a palette of their own, to repaint when the look turns.
    property var drawn: []

    signal answered(var urls)

    // Where the desktop has no dialog of its own, the toolkit draws one in the window's palette. Every group
    // is painted: a window without focus, and what the dialog disables (such as the filter box when there is
    // one filter), would otherwise take the toolkit's light defaults.
    function paint(palette) {
        for (const group of [palette.active, palette.inactive, palette.disabled]) {
            const dimmed = group === palette.disabled;
            group.window = Theme.card;
            group.windowText = dimmed ? Theme.secondaryText : Theme.text;
            group.base = Theme.card;
            group.alternateBase = Theme.field;
            group.text = dimmed ? Theme.secondaryText : Theme.text;
            group.button = Theme.field;
            group.buttonText = dimmed ? Theme.secondaryText : Theme.text;
            group.brightText = Theme.text;
            group.highlight = Theme.accent;
            // The drawn dialog marks its current row with a pale tint of the highlight, under this colour.
            group.highlightedText = Theme.text;
            group.light = Theme.menu;
            group.midlight = Theme.field;
            group.mid = Theme.outline;
            group.dark = Theme.outline;
            group.shadow = FileDialogStyle.shadow;
            group.placeholderText = Theme.faintText;
            group.toolTipBase = Theme.menu;
            group.toolTipText = Theme.text;
        }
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
        drawn = [];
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
            else if (/^(Label|ComboBox)/.test(String(child))) {
                // These keep the palette that they were first drawn in, whatever the window's says since.
                drawn.push(child);
                paint(child.palette);
            } else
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
            for (const popup of drawn)
                paint(popup.palette);
        }
    }
}
