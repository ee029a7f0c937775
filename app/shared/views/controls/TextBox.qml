import QtQuick
import QtQuick.Templates as T
import Jorvex.Theme

// Plain input of several lines, which grows from `minLines` to `maxLines` and scrolls beyond.
Rectangle {
    id: box

    property alias text: area.text
    property alias placeholderText: area.placeholderText
    readonly property alias editor: area
    property int size: Theme.fontBodyLarge
    property int minLines: 3
    property int maxLines: 6
    readonly property real lineHeight: area.contentHeight / Math.max(1, area.lineCount)

    implicitWidth: 200
    implicitHeight: Math.ceil(lineHeight * Math.max(minLines, Math.min(maxLines, area.lineCount))) + 2 * area.topPadding
    radius: Theme.radiusMl
    color: Theme.field

    ScrollArea {
        anchors.fill: parent

        T.TextArea.flickable: T.TextArea {
            id: area

            implicitHeight: contentHeight + topPadding + bottomPadding
            padding: 11
            leftPadding: 14
            rightPadding: 14
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font: Theme.editorFont(box.size)
            color: Theme.text
            selectionColor: Theme.selection
            selectedTextColor: color
            selectByMouse: true
            Accessible.name: placeholderText
            Accessible.ignored: !visible
            Keys.onTabPressed: nextItemInFocusChain().forceActiveFocus(Qt.TabFocusReason)

            Label {
                x: area.leftPadding
                y: area.topPadding
                width: area.width - 2 * x
                visible: area.length === 0 && area.preeditText === ""
                text: area.placeholderText
                size: box.size
                color: Theme.secondaryText
                wrapMode: Text.Wrap
            }
            EditMenuArea { editor: area }
        }
    }
}
