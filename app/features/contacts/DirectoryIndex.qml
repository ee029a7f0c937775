pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.Contacts
import Jorvex.Theme
import Jorvex.Views

// The letters at the list's right edge: a tap or a drag jumps to a letter's section. A letter without one is
// faded and passed over; the chosen one stays marked for a moment after release.
Item {
    id: index

    required property var letters
    property bool fullAlphabet: false
    readonly property var alphabet: "ABCDEFGHIJKLMNOPQRSTUVWXYZ#".split("")
    readonly property var shown: fullAlphabet && height >= 27 * 13 ? alphabet : letters
    readonly property real cell: shown.length > 0 ? Math.min(22, height / shown.length) : 0
    readonly property bool drawn: letters.length > 0 && height > 0 && cell >= 12
    property string selected: ""

    signal chosen(string letter)

    function letterAt(y: real): string {
        const at = Math.max(0, Math.min(shown.length - 1, Math.floor((y - column.y) / cell)));
        return shown[at];
    }
    function choose(letter: string) {
        if (!letters.includes(letter) || letter === selected)
            return;
        clear.stop();
        selected = letter;
        chosen(letter);
    }

    width: 24
    visible: drawn
    onLettersChanged: { clear.stop(); selected = ""; }

    Timer { id: clear; interval: 400; onTriggered: index.selected = "" }

    Column {
        id: column
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: index.drawn ? index.shown : []
            delegate: Item {
                id: cellItem
                required property string modelData
                readonly property bool present: index.letters.includes(modelData)
                objectName: "directory-letter-" + modelData
                width: index.width
                height: index.cell
                Accessible.role: Accessible.Button
                Accessible.ignored: !visible
                Accessible.name: modelData
                Accessible.onPressAction: { index.choose(modelData); clear.restart(); }

                Rectangle {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height) - 2
                    height: width
                    radius: width / 2
                    color: ContactsStyle.indexMark
                    visible: index.selected === cellItem.modelData
                }
                Label {
                    anchors.centerIn: parent
                    text: cellItem.modelData
                    size: Theme.fontCaption
                    weight: Font.Medium
                    color: index.selected === cellItem.modelData ? ContactsStyle.onMark : Theme.secondaryText
                    opacity: cellItem.present ? 1 : 0.42
                }
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: index.drawn
        onPressed: mouse => index.choose(index.letterAt(mouse.y))
        onPositionChanged: mouse => { if (pressed) index.choose(index.letterAt(mouse.y)); }
        onReleased: clear.restart()
        onCanceled: clear.restart()
    }
    Rectangle {
        objectName: "directory-letter-bubble"
        readonly property int at: index.shown.indexOf(index.selected)
        visible: index.selected !== "" && index.height >= 48 && at >= 0
        width: 48
        height: 48
        radius: 24
        x: -38 - width + index.width
        y: Math.max(0, Math.min(index.height - height, column.y + (at + 0.5) * index.cell - height / 2))
        color: ContactsStyle.indexMark
        Label { anchors.centerIn: parent; text: index.selected; size: Theme.fontDisplay; color: ContactsStyle.onMark }
    }
}
