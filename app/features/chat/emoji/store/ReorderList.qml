pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.StickerStore
import Jorvex.Theme
import Jorvex.Views

// A list whose rows of one height are dragged to a new place by the handle at their right. The list itself
// does not move them: it says where a row was dropped, and the rows come back in their new order.
ScrollList {
    id: list

    property real rowHeight: 64
    /// The row being dragged, and how far it has been dragged.
    property int dragged: -1
    property real dragOffset: 0
    readonly property real draggedMiddle: (dragged + 0.5) * rowHeight + dragOffset
    /// The row before which the dragged one would land, counted before it is taken out.
    readonly property int drop: dragged < 0 ? -1 : Math.max(0, Math.min(count, Math.round(draggedMiddle / rowHeight)))

    /// `drop` counts as above.
    signal moved(int from, int drop)

    function startDrag(index: int) {
        dragOffset = 0;
        dragged = index;
    }
    function dragBy(offset: real) {
        dragOffset = offset;
        // Near an edge the list scrolls on to let the row go further.
        const inView = draggedMiddle - contentY;
        if (inView < rowHeight / 2)
            contentY = Math.max(originY, contentY - 4);
        else if (inView > height - rowHeight / 2)
            contentY = Math.min(originY + contentHeight - height, contentY + 4);
    }
    function endDrag() {
        const from = dragged;
        const to = drop;
        dragged = -1;
        dragOffset = 0;
        if (from >= 0 && to !== from && to !== from + 1)
            moved(from, to);
    }

    Rectangle {
        parent: list.contentItem
        visible: list.dragged >= 0 && list.drop !== list.dragged && list.drop !== list.dragged + 1
        y: list.drop * list.rowHeight - 1
        width: list.width
        height: 2
        color: StickerStoreStyle.dropLine
        z: 2
    }
}
