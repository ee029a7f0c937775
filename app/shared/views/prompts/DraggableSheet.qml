import QtQuick
import Jorvex.Theme

// A tall sheet whose handle drags it between two shares of the window's height.
SheetFrame {
    id: sheet

    default property alias content: body.data
    // The navigator gives a sheet at most this share.
    property real heightShare: 0.9
    property real minShare: 0.5
    property real maxShare: 0.95

    implicitHeight: Window.height

    MouseArea {
        property real grip

        objectName: "sheetHandle"
        width: sheet.width
        height: 16
        cursorShape: Qt.SizeVerCursor
        onPressed: mouse => grip = mouse.y
        onPositionChanged: mouse => {
            const top = mapToItem(null, 0, mouse.y - grip).y;
            sheet.heightShare = Math.max(sheet.minShare, Math.min(sheet.maxShare, 1 - top / sheet.Window.height));
        }

        Rectangle { anchors.centerIn: parent; width: 36; height: 4; radius: Theme.radiusTiny; color: Theme.outline }
    }
    Item { id: body; anchors { fill: parent; topMargin: Theme.spaceXl } }
}
