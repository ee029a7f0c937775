import QtQuick
import QtQuick.Dialogs
import QtQuick.Templates as T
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

    // The drawn dialog picks one file; where several may be chosen, Ctrl and Shift with a click pick more, as
    // a desktop's own dialog lets them. These are the picked files' addresses, in the order of picking, and
    // the row from which Shift picks a run.
    property var picked: []
    property int pickedFrom: -1
    // The drawn dialog's list of files, a ListView of the toolkit's own.
    property var list: null
    // The drawn dialog's own, which says which file it has chosen.
    property var chooser: null
    property bool picking: false
    // The drawn dialog's field for the name to save under, and its button that accepts.
    property var nameField: null
    property var acceptButton: null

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
        picked = [];
        pickedFrom = -1;
        const layers = window.contentItem.children;
        for (let index = 0; index < layers.length; ++index) {
            if (String(layers[index]).startsWith("QQuickOverlay"))
                dress(layers[index]);
        }
        if (list && upButton && lastButton) {
            lastButton.KeyNavigation.tab = list;
            upButton.KeyNavigation.backtab = list;
        }
        if (saves && nameField) {
            saveName = nameField.text;
            nameField.text = Qt.binding(() => saveName);
        }
        // The keys are the dialog's while it shows, and not those of what lies under it, a composer say, where
        // Return would send what was typed. A name to save under is typed at once, as in a desktop's dialog.
        const first = saves ? nameField : list;
        if (first) {
            first.forceActiveFocus();
            if (saves)
                first.select(0, first.text.lastIndexOf(".") > 0 ? first.text.lastIndexOf(".") : first.text.length);
        }
    }

    // The drawn dialog's folder bar is white whatever the palette says, and its rows lay a file's size and
    // date out across the filter box's width rather than their own, so that in a narrow window they overlap.
    function dress(item) {
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index];
            if (String(child).startsWith("FolderBreadcrumbBar")) {
                child.background.color = Qt.binding(() => Theme.field);
                chooser = child.dialog;
                // It shows an arrow alone; a reader is told where it goes.
                upButton = child.upButton;
                upButton.Accessible.name = Qt.binding(() => Texts.pick("上级文件夹", "上層資料夾", "Parent folder"));
            } else if (child.objectName === "fileDialogListView") {
                list = child;
                rows.target = child.contentItem;
                keyboard.target = child;
            } else if (child.objectName === "fileNameTextField") {
                nameField = child;
                // The label before it says what the field holds, which the field itself does not.
                const label = item.children[index - 1];
                child.Accessible.name = Qt.binding(() => label.text);
            } else if (String(child).startsWith("DialogButtonBox")) {
                acceptButton = child.standardButton(T.Dialog.Open);
                // A reader kept the word that the button first had, "Open", where it shows "Save".
                acceptButton.Accessible.name = Qt.binding(() => acceptButton.text);
                lastButton = child.itemAt(child.count - 1);
                dress(child);
            }
            else if (/^(Label|ComboBox)/.test(String(child))) {
                // These keep the palette that they were first drawn in, whatever the window's says since.
                drawn.push(child);
                paint(child.palette);
                // The filter box is the stop, read by what it shows; the text inside it is no field of its own.
                if (String(child).startsWith("ComboBox"))
                    child.contentItem.Accessible.ignored = true;
            } else
                dress(child);
        }
    }

    function fit(content) {
        for (let index = 0; index < content.children.length; ++index) {
            const row = content.children[index];
            if (row.fileDetailRowWidth === undefined)
                continue;
            row.fileDetailRowWidth = Qt.binding(() => row.width - row.rightPadding);
            // A reader is told a row by the name of its file, which the row only shows.
            row.Accessible.name = Qt.binding(() => row.fileName);
            // Tab goes on from the files as it comes to them (see `keyboard`).
            row.KeyNavigation.tab = upButton;
            row.KeyNavigation.backtab = lastButton;
            writeTime(row);
            if (!Array.from(row.children).some(child => child.objectName === "fileRowState"))
                rowState.createObject(row, { row: row });
            if (multiple && !Array.from(row.children).some(child => child.objectName === "filePicker")) {
                // The rows lit are the files that Open gives; the current row is lit only while none is
                // picked, such as a folder that the keyboard has reached.
                row.highlighted = Qt.binding(() => picked.length > 0 ? picked.includes(String(row.fileUrl))
                                                                     : list.currentIndex === row.index);
                picker.createObject(row, { row: row });
            }
        }
    }

    // The drawn dialog writes when a file changed in the locale's short form, which for Traditional Chinese
    // holds a period of the day ("B") that the toolkit cannot write and shows as a letter before the hour.
    // Without it, the hour is the one of 24 hours, as Simplified Chinese has it.
    function timeOf(row) {
        return Qt.formatDateTime(row.fileModified, Qt.locale().dateTimeFormat(Locale.ShortFormat).replace(/B+/g, ""));
    }

    // The row's details are two labels side by side, its size and then that time.
    function writeTime(row) {
        const items = [row.contentItem];
        while (items.length > 0) {
            const item = items.pop();
            const labels = Array.from(item.children).filter(child => child instanceof T.Label);
            if (labels.length === 2 && item.children.length === 2) {
                if (labels[1].objectName !== "fileRowTime") {
                    labels[1].objectName = "fileRowTime";
                    labels[1].text = Qt.binding(() => timeOf(row));
                }
                return;
            }
            for (let index = 0; index < item.children.length; ++index)
                items.push(item.children[index]);
        }
    }

    function fileAt(index) {
        return list.model.get(index, "fileIsDir") ? "" : String(list.model.get(index, "fileUrl"));
    }

    // A click with Ctrl adds the row's file or takes it out again; one with Shift picks the run of files from
    // the row last clicked to this one, in place of what was picked, as a desktop's own dialog does. The
    // clicked row becomes the current one, from which the keyboard goes on.
    function pick(index, modifiers) {
        const file = fileAt(index);
        if (file === "")
            return;
        let files = [];
        if ((modifiers & Qt.ShiftModifier) && pickedFrom >= 0) {
            const step = index >= pickedFrom ? 1 : -1;
            for (let at = pickedFrom; at !== index + step; at += step) {
                if (fileAt(at) !== "")
                    files.push(fileAt(at));
            }
        } else {
            files = picked.includes(file) ? picked.filter(other => other !== file) : picked.concat([file]);
            pickedFrom = index;
        }
        picked = files;
        picking = true;
        list.currentIndex = index;
        // The dialog's own choice follows, so that its Open button knows that there is a file to open.
        if (files.length > 0)
            chooser.selectedFile = files[files.length - 1];
        picking = false;
    }

    // A screen reader hears a row as chosen by whether it is checked, which a click on the drawn dialog's row
    // turns over whatever the row shows; the rows lit are those chosen.
    property Component rowState: Component {
        Item {
            id: state

            required property T.ItemDelegate row

            function follow() {
                if (row.checked !== row.highlighted)
                    row.checked = row.highlighted;
            }

            objectName: "fileRowState"
            Component.onCompleted: follow()

            Connections {
                target: state.row
                function onHighlightedChanged() { state.follow(); }
                function onCheckedChanged() { state.follow(); }
            }
        }
    }

    property Component picker: Component {
        MouseArea {
            required property Item row

            objectName: "filePicker"
            anchors.fill: parent
            // A plain click is the row's own.
            onPressed: mouse => mouse.accepted = (mouse.modifiers & (Qt.ControlModifier | Qt.ShiftModifier)) !== 0
            onClicked: mouse => pick(row.index, mouse.modifiers)
        }
    }

    // A plain click, or the keyboard, chooses one file afresh; another folder holds none of those picked.
    property Connections choice: Connections {
        target: multiple ? chooser : null
        function onSelectedFileChanged() {
            if (picking)
                return;
            const file = String(chooser.selectedFile);
            const index = list && file !== "" ? list.model.indexOf(chooser.selectedFile) : -1;
            picked = index >= 0 && fileAt(index) === file ? [file] : [];
            pickedFrom = picked.length > 0 ? index : -1;
        }
        function onCurrentFolderChanged() {
            picked = [];
            pickedFrom = -1;
        }
    }

    fileMode: saves ? FileDialog.SaveFile : multiple ? FileDialog.OpenFiles : FileDialog.OpenFile
    acceptLabel: saves ? Texts.get("save") : Texts.get("discover_open")
    rejectLabel: Texts.get("cancel")
    options: FileDialog.DontConfirmOverwrite
    onAccepted: answered(multiple && picked.length > 0 ? picked.map(file => Qt.url(file)) : Array.from(selectedFiles))
    onRejected: answered([])

    // The drawn dialog's list of files came before its folder bar among its items, and Tab never reached it:
    // Tab from the last button comes round to the list, at the file that is current, and goes on to the
    // folder bar, as Shift+Tab does the other way. The arrows go from file to file there.
    property var lastButton: null
    property var upButton: null
    property bool arriving: false
    property Connections keyboard: Connections {
        target: null
        function onActiveFocusChanged() {
            if (!list.activeFocus || list.currentIndex >= 0 || list.count === 0)
                return;
            // The drawn dialog chooses the file that becomes current; coming to it is not choosing it, and the
            // name typed stays.
            arriving = true;
            list.currentIndex = 0;
            arriving = false;
        }
    }

    // Rows come and go as the folder changes and the list scrolls.
    property Connections rows: Connections {
        target: null
        function onChildrenChanged() {
            fit(target);
        }
    }

    // The name to save under, which the field shows. The drawn dialog's own field shows the name of what it
    // has chosen last, and it chooses nothing as it goes into a folder and the folder left as it goes up, so
    // that a name typed was lost between folders. This one changes only as the user types, or chooses a file.
    property string saveName

    // The file to save: the name, in the folder shown. The drawn dialog makes one itself once the field loses
    // the focus, but as an address without its scheme, which is no file, and cut short at a "#" or a "?"; and
    // it leaves Save disabled for a name typed in a folder opened since.
    function keepName() {
        const file = saveName === "" ? ""
            : String(Qt.url(String(chooser.currentFolder).replace(/\/+$/, "") + "/" + encodeURIComponent(saveName)));
        if (String(chooser.selectedFile) !== file)
            chooser.selectedFile = file;
        if (saveName !== "")
            acceptButton.enabled = true;
    }

    // A file of the folder shown that the drawn dialog has chosen, as the user clicks it, is the user's
    // choice: its name is the one to save under. Whatever else it chooses, as the folder changes or for a
    // folder clicked, leaves the name alone.
    property Connections naming: Connections {
        target: saves ? chooser : null
        function onSelectedFileChanged() {
            const file = String(chooser.selectedFile);
            const index = list && file !== "" && !arriving ? list.model.indexOf(chooser.selectedFile) : -1;
            if (index >= 0 && fileAt(index) === file)
                saveName = list.model.get(index, "fileName");
            keepName();
        }
        function onCurrentFolderChanged() { keepName(); }
    }

    property Connections typing: Connections {
        target: saves ? nameField : null
        function onTextEdited() {
            saveName = nameField.text;
            keepName();
        }
        // After the drawn dialog's own answer to it, which this one corrects.
        function onEditingFinished() { keepName(); }
        // Return saves, as Save does.
        function onAccepted() {
            keepName();
            if (acceptButton.enabled)
                acceptButton.clicked();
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
