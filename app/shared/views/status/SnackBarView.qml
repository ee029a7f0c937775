import QtQuick
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Draws AppSnackBar's message. It lies directly in the root view, above every page.
Rectangle {
    objectName: "messageBar"
    x: Math.round((parent.width - width) / 2)
    // Clear of the bars and buttons at the foot of a page.
    y: parent.height - height - 68
    width: content.width + 32
    height: Math.max(44, content.height + 16)
    radius: Theme.radiusM
    visible: AppSnackBar.text !== ""
    color: [KitStyle.snackInfo, Theme.success, Theme.warning, Theme.error, KitStyle.snackPlain][AppSnackBar.type]
    Accessible.role: Accessible.AlertMessage
    Accessible.ignored: !visible
    Accessible.name: AppSnackBar.text

    Row {
        id: content

        readonly property real room: Math.min(parent.parent.width - 64, 560)

        anchors.centerIn: parent
        spacing: Theme.spaceMl

        Icon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            visible: name !== ""
            name: ["info_outline", "check_circle_outline", "warning_amber", "error_outline", ""][AppSnackBar.type]
            size: Theme.fontTitleLarge
            color: Theme.onFill
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, content.room - icon.width - (action.visible ? action.width : 0) - 20)
            text: AppSnackBar.text
            size: Theme.fontBodyLarge
            color: Theme.onFill
            wrapMode: Text.Wrap
            maximumLineCount: 5
        }
        TextButton {
            id: action
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: AppSnackBar.actionLabel
            textColor: Theme.onFill
            weight: Font.Bold
            onClicked: AppSnackBar.runAction()
        }
    }
}
