import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A band under the top bar: an icon, its children filling the middle, and `trailing` items.
Pressable {
    id: banner

    default property alias content: middle.data
    property alias trailing: end.data
    property alias iconName: symbol.name
    property alias iconColor: symbol.color
    property alias lineColor: line.color

    implicitHeight: 36

    data: [
        Icon { id: symbol; x: 16; anchors.verticalCenter: banner.verticalCenter; size: Theme.fontTitle },
        Item {
            id: middle

            anchors { left: symbol.right; leftMargin: Theme.spaceMl; right: end.left; rightMargin: Theme.spaceM }
            height: banner.height
        },
        Row {
            id: end

            anchors { right: banner.right; rightMargin: Theme.spaceM; verticalCenter: banner.verticalCenter }
        },
        Divider { id: line; y: banner.height - 1; width: banner.width; color: Theme.divider }
    ]
}
