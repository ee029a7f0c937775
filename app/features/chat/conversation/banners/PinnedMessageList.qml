import QtQuick
import Jorvex.Conversation
import Jorvex.I18n
import Jorvex.Router
import Jorvex.State
import Jorvex.Theme
import Jorvex.Views

// Every pinned message. Closes with the chosen `messageId`, and `unpin` when that is what was asked.
SheetFrame {
    id: sheet

    property ListSource entries

    implicitHeight: 0.55 * Window.height

    SheetHeading {
        id: heading

        iconName: "push_pin"
        title: `${Texts.get("pinned_messages")} (${list.count})`
    }
    ScrollList {
        id: list

        anchors { fill: parent; topMargin: heading.height }
        model: sheet.entries
        delegate: Pressable {
            id: entry

            required property pinnedMessageEntry row

            width: list.width
            height: Math.max(52, label.height + 24)
            text: row.label
            onClicked: Nav.close({ messageId: row.messageId })

            Icon { x: 21; anchors.verticalCenter: parent.verticalCenter; name: "push_pin"; size: Theme.fontTitle; color: Theme.faintText }
            Label {
                id: label

                x: 50
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - (entry.row.canUnpin ? 56 : 20)
                text: entry.text
                size: Theme.fontBodyLarge
                wrapMode: Text.Wrap
                maximumLineCount: 3
            }
            IconButton {
                anchors { right: parent.right; rightMargin: Theme.spaceMl; verticalCenter: parent.verticalCenter }
                visible: entry.row.canUnpin
                iconName: "close"
                iconSize: Theme.fontTitle
                iconColor: Theme.secondaryText
                tip: Texts.pick("取消置顶", "取消置頂", "Unpin message")
                onClicked: Nav.close({ messageId: entry.row.messageId, unpin: true })
            }
            Divider { x: label.x; anchors.bottom: parent.bottom; width: parent.width - x }
        }
    }
}
