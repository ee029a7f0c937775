import QtQuick
import Jorvex.Theme

// A round button that shows an icon. Its `tip` is also its accessible name.
Pressable {
    id: button

    property string iconName
    property int iconSize: Theme.fontHeadline
    property color iconColor: Theme.text

    implicitWidth: 36
    implicitHeight: 36
    radius: Math.min(width, height) / 2
    opacity: enabled ? 1 : Theme.disabledOpacity

    contentItem: Icon {
        name: button.iconName
        size: button.iconSize
        color: button.iconColor
    }
}
