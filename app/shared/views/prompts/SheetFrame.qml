import QtQuick
import Jorvex.Theme

// The surface of a sheet. Docked to the window's bottom, only its top corners are round.
Rectangle {
    id: sheet

    property bool docked: true

    radius: docked ? 16 : 12
    color: Theme.menu
    Accessible.role: Accessible.Dialog
    Accessible.ignored: !visible

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: sheet.radius
        visible: sheet.docked
        color: sheet.color
    }
}
