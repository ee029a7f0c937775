import QtQuick

// A column that scrolls when it does not fit. Its children take `width: parent.width`.
ScrollArea {
    id: area

    default property alias content: column.data
    property alias spacing: column.spacing
    property real horizontalPadding: 0
    property real verticalPadding: 0
    property real maxContentWidth: Infinity

    implicitHeight: contentHeight
    contentHeight: column.height + 2 * verticalPadding

    Column {
        id: column
        x: Math.round((area.width - width) / 2)
        y: area.verticalPadding
        width: Math.min(area.width - 2 * area.horizontalPadding, area.maxContentWidth)
    }
}
