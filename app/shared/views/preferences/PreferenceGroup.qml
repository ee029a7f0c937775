import QtQuick

// A card of rows, with a hairline between each two that are visible.
Rectangle {
    default property alias rows: column.data

    width: parent.width
    implicitHeight: column.height
    color: PreferenceSurface.paper

    Column {
        id: column
        width: parent.width
        spacing: 1
    }
    Repeater {
        model: column.visibleChildren.length

        Divider {
            required property int index
            readonly property Item row: column.visibleChildren[index] ?? null

            x: 15
            y: (row?.y ?? 0) - 1
            width: column.width - x
            visible: y > 0 && row.height > 0
            color: PreferenceSurface.line
        }
    }
}
