import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A full-width coloured box with one text; absent while the text is empty.
Rectangle {
    id: notice

    property string text
    property color textColor: Theme.text

    visible: text !== ""
    implicitHeight: visible ? line.implicitHeight + 2 * Theme.spaceM : 0
    radius: Theme.radiusM

    Label {
        id: line
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.spaceMl }
        text: notice.text
        size: Theme.fontNote
        color: notice.textColor
        wrapMode: Text.Wrap
    }
}
