import QtQuick
import Jorvex.Theme
import Jorvex.Views

// One action of a sheet or menu: an optional icon, the label, and a check mark when it is the chosen one.
Pressable {
    id: row

    // The fields of a MobileAction; those that are missing take their defaults.
    required property var entry
    property int size: Theme.fontSubtitle
    property bool centered: !entry.icon
    readonly property color ink: entry.destructive ? Theme.danger : Theme.text

    text: entry.label
    enabled: entry.enabled ?? true
    opacity: enabled ? 1 : Theme.disabledOpacity
    horizontalPadding: Theme.spaceXl
    implicitHeight: 54
    // It spans its sheet or list, which clip.
    focusOutset: -2

    contentItem: Item {
        implicitWidth: label.implicitWidth + label.x + (mark.visible ? mark.width + line.spacing : 0)

        Row {
            id: line
            x: row.centered ? Math.round((parent.width - width) / 2) : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceMl

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: name !== ""
                name: row.entry.icon ?? ""
                size: row.size + 5
                color: row.entry.iconColor || row.ink
            }
            Label {
                id: label

                readonly property real room: row.availableWidth - x - (mark.visible ? mark.width + line.spacing : 0)

                width: row.centered ? Math.min(implicitWidth, room) : room
                text: row.text
                size: row.size
                color: row.ink
                maximumLineCount: 1
            }
            Icon {
                id: mark
                anchors.verticalCenter: parent.verticalCenter
                visible: row.entry.checked ?? false
                name: "check"
                size: Theme.fontTitleLarge
                color: KitStyle.checkMark
            }
        }
    }
}
