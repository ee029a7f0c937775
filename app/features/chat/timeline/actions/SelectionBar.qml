import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Timeline
import Jorvex.Views

// Takes the composer's place while messages are being picked.
Rectangle {
    id: bar

    required property MessageSelection selection

    objectName: "selectionBar"
    implicitHeight: 56
    color: TimelineStyle.selectionBar
    Keys.onEscapePressed: selection.clear()
    Component.onCompleted: forceActiveFocus()

    Divider { width: bar.width }
    TextButton {
        id: cancel
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        iconName: "close"
        text: Texts.get("cancel")
        textColor: Theme.text
        onClicked: bar.selection.clear()
    }
    Label {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, bar.width - 2 * (cancel.x + cancel.width))
        text: Texts.get("selected_messages_count").replace("{count}", bar.selection.keys.length)
        size: Theme.fontBodyLarge
        weight: Font.Medium
    }
    Row {
        anchors { right: parent.right; rightMargin: Theme.spaceL; verticalCenter: parent.verticalCenter }
        spacing: Theme.spaceM

        IconButton {
            enabled: bar.selection.canForward
            iconName: "forward"
            iconColor: enabled ? Theme.accentText : Theme.secondaryText
            tip: Texts.get("forward")
            onClicked: bar.selection.forward()
        }
        IconButton {
            iconName: "delete_outline"
            iconColor: Theme.error
            tip: Texts.get("delete")
            onClicked: bar.selection.remove()
        }
    }
}
