import QtQuick
import Jorvex.Theme
import Jorvex.Views

// The card of a dialog: a title, its children in a scrolling column, and `buttons` at the end.
Rectangle {
    id: dialog

    default property alias content: body.content
    property alias buttons: buttonRow.data
    property string title
    property string icon
    readonly property int padding: 22

    implicitWidth: 400
    implicitHeight: body.y + body.implicitHeight + footer.height
    radius: Theme.radiusXl
    color: Theme.menu
    Accessible.role: Accessible.Dialog
    Accessible.ignored: !visible
    Accessible.name: title

    Shadow { radius: dialog.radius; blur: 20 }
    Row {
        id: heading
        x: dialog.padding
        y: dialog.padding - 2
        spacing: Theme.spaceMl
        visible: dialog.title !== ""

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: name !== ""
            name: dialog.icon
            size: Theme.fontDisplay
            color: Theme.accentText
        }
        Label {
            width: dialog.width - 2 * dialog.padding - x
            text: dialog.title
            size: Theme.fontTitle
            weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }
    }
    ScrollColumn {
        id: body
        y: heading.visible ? heading.y + heading.height + 12 : dialog.padding
        width: parent.width
        height: dialog.height - y - footer.height
        horizontalPadding: dialog.padding
        spacing: Theme.spaceL
    }
    Item {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        height: buttonRow.height > 0 ? buttonRow.height + 36 : dialog.padding

        Row {
            id: buttonRow
            anchors { right: parent.right; bottom: parent.bottom; margins: 18 }
            spacing: Theme.spaceM
        }
    }
}
