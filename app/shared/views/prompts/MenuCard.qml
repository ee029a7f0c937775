import QtQuick
import Jorvex.Theme
import Jorvex.Views

// The raised card of a menu. The arrow keys walk through its rows.
Rectangle {
    id: card

    property var actions: []
    property int rowHeight: 34
    // Draws a line between all rows, and not only above those that ask for one.
    property bool ruled: false

    // Labels, by key, in place of those of the actions. Unlike new actions they keep the rows and their focus.
    property var relabelled: ({})
    // What the menu is about, by which a reader is told of it as it takes the focus.
    property string title

    signal chosen(string key)

    function step(direction: int) {
        const count = rows.count;
        let index = [...Array(count).keys()].find(i => rows.itemAt(i).activeFocus) ?? (direction > 0 ? -1 : 0);
        for (let tried = 0; tried < count; ++tried) {
            index = (index + direction + count) % count;
            if (rows.itemAt(index).enabled)
                return rows.itemAt(index).forceActiveFocus(Qt.TabFocusReason);
        }
    }

    implicitWidth: {
        let widest = 0;
        for (let index = 0; index < rows.count; ++index)
            widest = Math.max(widest, rows.itemAt(index)?.implicitWidth ?? 0);
        return Math.max(148, Math.ceil(widest) + 16);
    }
    implicitHeight: list.implicitHeight
    radius: Theme.radiusMl
    color: Theme.menu
    border.color: KitStyle.menuBorder
    focus: true
    Accessible.role: Accessible.PopupMenu
    Accessible.name: title
    Accessible.ignored: !visible
    Keys.onDownPressed: step(1)
    Keys.onUpPressed: step(-1)
    onActionsChanged: list.contentY = 0

    Shadow { radius: card.radius }
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
    ScrollColumn {
        id: list
        anchors.fill: parent
        horizontalPadding: 5
        verticalPadding: 5

        Repeater {
            id: rows
            model: card.actions

            ActionRow {
                required property var modelData
                required property int index
                readonly property bool separated: index > 0 && (card.ruled || (entry.separated ?? false))

                entry: modelData
                text: card.relabelled[entry.key] ?? entry.label
                width: card.width - 10
                height: card.rowHeight + topInset
                topInset: separated && !card.ruled ? 7 : 0
                topPadding: topInset
                horizontalPadding: Theme.spaceMl
                size: Theme.fontBody
                radius: Theme.radiusS
                centered: false
                Accessible.role: Accessible.MenuItem
                onClicked: card.chosen(entry.key)

                Divider {
                    x: card.ruled ? 39 : 4
                    y: Math.floor(parent.topInset / 2)
                    width: parent.width - x - 4
                    visible: parent.separated
                    color: KitStyle.menuDivider
                }
            }
        }
    }
}
