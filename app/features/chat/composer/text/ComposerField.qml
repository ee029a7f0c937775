import QtQuick
import QtQuick.Templates as T
import Jorvex.Composer
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The text area and its keys.
ScrollArea {
    id: field

    required property Composition composition
    required property bool picking
    required property bool hasDrafts
    readonly property Mentions mentions: composition.mentions
    // What the text asks of the area, which grows with it.
    readonly property real textHeight: editor.implicitHeight
    readonly property real lineHeight: editor.lineCount > 0 ? editor.contentHeight / editor.lineCount : 0
    readonly property real textBottomPadding: editor.bottomPadding

    // A lower window or a shorter text lowers the area: the caret's line stays in sight, and no room is left
    // empty under the last line.
    onHeightChanged: {
        const caret = editor.cursorRectangle.y + editor.cursorRectangle.height + editor.bottomPadding;
        contentY = Math.max(0, Math.min(Math.max(contentY, caret - height), contentHeight - height));
    }

    function pressEnter(event) {
        if (event.isAutoRepeat)
            return;
        if (picking && mentions.highlighted >= 0)
            mentions.insertMention(mentions.highlighted);
        else if ((hasDrafts && !composition.editing) || event.modifiers & Qt.ShiftModifier)
            composition.text.replaceSelection("\n");
        else
            composition.submit();
    }

    // Tells whether the key was for the mention picker.
    function steerPicker(key: int): bool {
        if (key === Qt.Key_Up || key === Qt.Key_Down)
            mentions.moveHighlight(key === Qt.Key_Up ? -1 : 1);
        else if (key === Qt.Key_Tab)
            mentions.insertMention(Math.max(0, mentions.highlighted));
        else if (key === Qt.Key_Escape)
            mentions.dismiss();
        else
            return false;
        return true;
    }

    // Tells whether the key is used up.
    function press(event): bool {
        const isEnter = event.key === Qt.Key_Return || event.key === Qt.Key_Enter;
        // These keys were meant for the input method, even where it lets them through.
        if (editor.preeditText !== "")
            return isEnter || event.key === Qt.Key_Escape;
        if (picking && steerPicker(event.key))
            return true;

        if (isEnter) {
            pressEnter(event);
        } else if (event.matches(StandardKey.Paste)) {
            if (!event.isAutoRepeat)
                composition.paste();
        } else if (event.key === Qt.Key_Escape && composition.hasTarget) {
            composition.context.clearTarget();
        } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            // Shift+Tab may come as Tab with Shift held rather than as Backtab; either goes backwards.
            const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier);
            editor.nextItemInFocusChain(forward).forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
        } else {
            return false;
        }
        return true;
    }

    T.TextArea.flickable: T.TextArea {
        id: editor

        objectName: "composerInput"
        implicitHeight: contentHeight + topPadding + bottomPadding
        padding: 5
        rightPadding: Theme.spaceL
        focus: true
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        font: Theme.editorFont(field.composition.context.appearance.fontSize)
        color: Theme.text
        selectionColor: Theme.selection
        selectedTextColor: color
        selectByMouse: true
        placeholderText: field.hasDrafts
            ? Texts.pick("添加说明，点击发送…", "新增說明，點擊傳送…", "Add a note, then click Send…")
            : Texts.get("type_message")
        Accessible.name: placeholderText
        Accessible.ignored: !visible
        Keys.onPressed: event => event.accepted = field.press(event)
        Component.onCompleted: field.composition.text.attach(editor)

        cursorDelegate: Rectangle {
            id: caret

            property bool lit: true

            width: 2
            visible: editor.cursorVisible && lit
            color: Theme.accentText

            Timer {
                id: blink
                interval: Math.max(100, Qt.styleHints.cursorFlashTime / 2)
                running: editor.cursorVisible && Theme.awake && Qt.styleHints.cursorFlashTime > 0
                repeat: true
                onTriggered: caret.lit = !caret.lit
                onRunningChanged: caret.lit = true
            }
            Connections {
                target: editor
                function onCursorRectangleChanged() {
                    caret.lit = true;
                    if (blink.running)
                        blink.restart();
                }
            }
        }

        Label {
            x: editor.leftPadding + 3
            y: editor.topPadding
            width: editor.width - 2 * x
            visible: editor.length === 0 && editor.preeditText === ""
            text: editor.placeholderText
            size: editor.font.pixelSize
            color: Theme.faintText
        }
        EditMenuArea { editor: editor; paste: () => field.composition.paste() }
    }
}
