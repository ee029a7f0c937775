import QtQuick
import Jorvex.Router
import Jorvex.Theme

// A list of actions with an optional title, message and header, and a separate cancel row.
SheetFrame {
    id: sheet

    property string title
    property string message
    property url header
    property var headerArguments: ({})
    property var actions: []
    property string cancelLabel
    // Runs a row's action; the sheet closes only when an action or the cancel row closes it.
    property QtObject runner
    // Whether its rows are the choices of one value, the current one ticked, as a sheet that ticks a row is:
    // each tells a reader whether it is the one in use.
    readonly property bool choice: actions.some(action => action.checked)

    implicitWidth: 380
    implicitHeight: body.implicitHeight + footer.height
    Accessible.name: title
    Component.onCompleted: if (header.toString() !== "") headerView.setSource(header, headerArguments)

    ScrollColumn {
        id: body
        width: parent.width
        height: parent.height - footer.height

        Column {
            x: 20
            width: parent.width - 40
            topPadding: Theme.spaceXl
            bottomPadding: Theme.spaceXl
            spacing: Theme.spaceXs
            visible: sheet.title !== "" || sheet.message !== ""

            CenteredLabel { text: sheet.title; size: Theme.fontBodyLarge; weight: Font.Medium; maximumLineCount: 3 }
            CenteredLabel { text: sheet.message; color: Theme.secondaryText }
        }
        Divider { width: parent.width; visible: sheet.title !== "" || sheet.message !== "" }
        Loader { id: headerView; width: parent.width }
        Repeater {
            model: sheet.actions

            ActionRow {
                required property var modelData
                required property int index

                entry: modelData
                accessibleCheckable: sheet.choice
                accessibleChecked: entry.checked
                width: sheet.width
                radius: y === 0 ? sheet.radius : 0
                onClicked: sheet.runner ? sheet.runner.run(entry.key) : Nav.close(entry.key)

                Divider { width: parent.width; visible: parent.index > 0 }
            }
        }
    }
    Connections {
        target: sheet.runner
        function onCloseRequested(result) { Nav.close(result) }
    }
    Column {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width

        Rectangle { width: parent.width; height: 8; color: Theme.sheet }
        ActionRow {
            width: parent.width
            radius: sheet.docked ? 0 : sheet.radius
            entry: ({ label: sheet.cancelLabel })
            onClicked: Nav.close()
        }
    }
}
