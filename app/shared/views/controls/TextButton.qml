import QtQuick
import Jorvex.Theme

// A label, with an optional icon before it. While `busy` it shows a spinner and takes no clicks.
Pressable {
    id: button

    property string iconName
    property int iconSize: Theme.fontTitle
    property int size: Theme.fontBodyLarge
    property int weight: Font.Medium
    property color textColor: Theme.accentText
    property bool busy: false

    radius: Theme.radiusM
    horizontalPadding: Theme.spaceL
    verticalPadding: 7
    enabled: !busy
    opacity: enabled || busy ? 1 : Theme.disabledOpacity

    contentItem: Item {
        implicitWidth: label.implicitWidth + (icon.visible ? icon.width + content.spacing : 0)
        implicitHeight: Math.max(label.implicitHeight, icon.visible ? icon.height : 0)

        Row {
            id: content
            anchors.centerIn: parent
            spacing: Theme.spaceS
            opacity: button.busy ? 0 : 1

            Icon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                visible: name !== ""
                name: button.iconName
                size: button.iconSize
                color: button.textColor
            }
            Label {
                id: label
                width: Math.min(implicitWidth, Math.ceil(button.availableWidth) - x)
                text: button.text
                size: button.size
                weight: button.weight
                color: button.textColor
            }
        }
        Loader {
            anchors.centerIn: parent
            active: button.busy
            sourceComponent: Spinner { size: 18; color: button.textColor }
        }
    }
}
