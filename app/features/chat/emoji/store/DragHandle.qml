import QtQuick
import Jorvex.I18n
import Jorvex.StickerStore
import Jorvex.Theme
import Jorvex.Views

// The handle by which a row of a ReorderList is dragged. The row follows the pointer when it binds
// `transform: Translate { y: list.dragged === index ? list.dragOffset : 0 }`.
Item {
    id: handle

    required property ReorderList list
    required property int index

    width: 32
    height: 40

    Icon {
        anchors.centerIn: parent
        name: "drag_indicator"
        size: Theme.fontHeadline
        color: Theme.faintText
    }
    MouseArea {
        property real pressY: 0

        anchors.fill: parent
        cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        preventStealing: true
        onPressed: mouse => {
            pressY = mapToItem(handle.list, mouse.x, mouse.y).y + handle.list.contentY;
            handle.list.startDrag(handle.index);
        }
        onPositionChanged: mouse => {
            if (handle.list.dragged !== handle.index)
                return;
            const offset = mapToItem(handle.list, mouse.x, mouse.y).y + handle.list.contentY - pressY;
            handle.list.dragBy(offset);
        }
        onReleased: finish()
        onCanceled: finish()

        function finish() {
            if (handle.list.dragged === handle.index)
                handle.list.endDrag();
        }
    }
}
