import QtQuick
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The colours or the stroke widths, above their button. It closes with the chosen one.
Item {
    id: menu

    property rect anchor
    // Each has a `color` or a `strokeWidth`.
    property var choices: []
    // The colour that widths are shown in.
    property color ink

    Rectangle {
        id: card
        x: Math.round(Math.max(8, menu.anchor.x + (menu.anchor.width - width) / 2))
        y: Math.round(Math.max(8, menu.anchor.y - height - 4))
        width: rows.width
        height: rows.height
        radius: Theme.radiusMl
        color: Theme.menu
        border.color: Theme.outline
        Accessible.role: Accessible.PopupMenu
        Accessible.ignored: !visible

        Shadow { radius: card.radius }
        Column {
            id: rows
            padding: 5

            Repeater {
                model: menu.choices

                Pressable {
                    id: row

                    required property var modelData

                    width: sample.width + 24
                    height: 34
                    radius: Theme.radiusS
                    text: String(modelData.color ?? modelData.strokeWidth)
                    Accessible.role: Accessible.MenuItem
                    Accessible.ignored: !visible
                    onClicked: Nav.close(modelData)

                    Swatch {
                        id: sample
                        anchors.centerIn: parent
                        width: row.modelData.strokeWidth ? 66 : 20
                        height: row.modelData.strokeWidth ?? 20
                        color: row.modelData.color ?? menu.ink
                    }
                }
            }
        }
    }
}
