import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The composer's tools as tiles: under their button, or above it where there is no room.
Item {
    id: menu

    property rect anchor
    property var tools: []
    readonly property int columns: Math.max(1, Math.min(tools.length, width < 300 ? 2 : 3))

    function focusTile(index: int) {
        tiles.itemAt(index)?.forceActiveFocus(Qt.TabFocusReason);
    }

    PopupCard {
        readonly property real below: menu.anchor.bottom + 4

        objectName: "toolsMenu"
        width: grid.width + 12
        height: grid.height + 12
        x: Math.round(Math.max(8, Math.min(menu.anchor.left, menu.width - width - 8)))
        y: Math.round(below + height <= menu.height - 8 ? below : Math.max(8, menu.anchor.top - 4 - height))
        Accessible.role: Accessible.PopupMenu
        // Its first tile takes the focus: a reader is told the menu around it by the word of its button.
        Accessible.name: Texts.get("more")
        Accessible.ignored: !visible

        Grid {
            id: grid
            x: 6
            y: 6
            columns: menu.columns

            Repeater {
                id: tiles
                model: menu.tools

                Pressable {
                    id: tile

                    required property var modelData
                    required property int index

                    width: Math.floor(Math.min(92, (menu.width - 40) / menu.columns))
                    height: 68
                    radius: Theme.radiusM
                    focus: index === 0
                    text: modelData.label
                    Accessible.role: Accessible.MenuItem
                    Accessible.ignored: !visible
                    Keys.onLeftPressed: menu.focusTile(index - 1)
                    Keys.onRightPressed: menu.focusTile(index + 1)
                    Keys.onUpPressed: menu.focusTile(index - menu.columns)
                    Keys.onDownPressed: menu.focusTile(index + menu.columns)
                    onClicked: Nav.close(modelData.key)

                    Icon { y: 12; anchors.horizontalCenter: parent.horizontalCenter; name: tile.modelData.icon; size: Theme.fontDisplay }
                    CenteredLabel { y: 41; text: tile.text; size: Theme.fontSmall; maximumLineCount: 1 }
                }
            }
        }
    }
}
