import QtQuick

// The grid of what the composer has picked: three square cells a row, and after them, until nine are
// picked, the cell that adds more. A cell's view gets its cell's size and its `index`.
Item {
    id: grid

    property int count: 0
    /// The view of a picked item; it declares `property int index` and fills its cell.
    property Component item
    /// The view of the cell that adds more, shown while fewer than nine are picked.
    property Component addButton
    readonly property int most: 9
    readonly property real cellSize: Math.max(0, (width - 2 * 33) / 3 - 4)

    implicitHeight: cells.height + 84

    Flow {
        id: cells
        x: 33
        width: grid.width - 2 * 33
        spacing: 4

        Repeater {
            model: grid.count
            Loader {
                id: cell
                required property int index
                width: grid.cellSize
                height: grid.cellSize
                sourceComponent: grid.item
                onLoaded: item.index = Qt.binding(() => cell.index)
            }
        }
        Loader {
            width: grid.cellSize
            height: grid.cellSize
            active: grid.count < grid.most
            visible: active
            sourceComponent: grid.addButton
        }
    }
}
