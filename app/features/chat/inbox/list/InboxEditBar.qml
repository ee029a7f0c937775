import QtQuick
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Theme
import Jorvex.Views

// The two actions on all selected conversations.
Rectangle {
    id: bar

    required property InboxSelection selection
    readonly property bool tight: width < 300

    implicitHeight: 64
    color: Theme.fade(InboxStyle.plain, 0.94)

    MouseArea { anchors.fill: parent }
    Divider { width: bar.width; color: InboxStyle.line }
    Row {
        id: buttons

        readonly property real buttonWidth: (bar.width - 2 * x - spacing) / 2

        x: bar.tight ? 6 : 20
        y: 12
        spacing: bar.tight ? 6 : 12
        enabled: bar.selection.count > 0

        TextButton {
            width: buttons.buttonWidth
            height: 40
            horizontalPadding: Theme.spaceTiny
            size: bar.tight ? Theme.fontNote : Theme.fontBodyLarge
            text: Texts.get("mark_as_read")
            textColor: enabled ? Theme.accentText : Theme.text
            color: Theme.fade(textColor, 0.12)
            onClicked: bar.selection.markAsRead()
        }
        TextButton {
            width: buttons.buttonWidth
            height: 40
            horizontalPadding: Theme.spaceTiny
            size: bar.tight ? Theme.fontNote : Theme.fontBodyLarge
            text: Texts.get("delete")
            textColor: enabled ? Theme.danger : Theme.text
            color: Theme.fade(textColor, 0.12)
            onClicked: bar.selection.remove()
        }
    }
}
