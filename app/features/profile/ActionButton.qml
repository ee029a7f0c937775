import QtQuick
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// A full-width action of the profile card: an icon and a label in the action colour.
Pressable {
    id: button

    property string label
    property string iconName
    property int iconSize: Theme.fontHeadline

    width: parent ? parent.width : 0
    implicitHeight: Math.max(56, content.implicitHeight + 24)
    text: label
    opacity: enabled ? 1 : Theme.disabledOpacity

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.spaceM

        Icon { anchors.verticalCenter: parent.verticalCenter; name: button.iconName; size: button.iconSize; color: ProfileStyle.action }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            size: Theme.fontSubtitleLarge
            weight: Font.Medium
            color: ProfileStyle.action
        }
    }
}
