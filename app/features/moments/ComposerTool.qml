import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A button of the composer's toolbar: an icon over its label.
Pressable {
    id: tool

    property string iconName
    property string label

    text: label
    implicitWidth: Math.max(52, caption.implicitWidth + Theme.spaceS)
    implicitHeight: 52
    radius: Theme.radiusS
    opacity: enabled ? 1 : Theme.disabledOpacity

    Column {
        anchors.centerIn: parent
        spacing: 2
        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: tool.iconName; size: Theme.fontHeadline; color: Theme.secondaryText }
        Label { id: caption; anchors.horizontalCenter: parent.horizontalCenter; text: tool.label; size: Theme.fontTiny; color: Theme.secondaryText }
    }
}
