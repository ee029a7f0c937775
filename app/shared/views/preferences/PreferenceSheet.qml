import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme

// A bottom sheet of a header, a group of rows and a cancel row.
SheetFrame {
    id: sheet

    default property alias rows: group.rows
    property alias header: heading.text
    property string cancelLabel: Texts.get("cancel")

    radius: Theme.radiusL
    color: PreferenceSurface.paper
    implicitHeight: body.y + body.implicitHeight + footer.height

    Label {
        id: heading
        width: parent.width
        padding: 15
        size: Theme.fontSubtitle
        weight: Font.DemiBold
        color: PreferenceSurface.ink
        wrapMode: Text.Wrap
    }
    Divider { y: heading.height; width: parent.width; color: PreferenceSurface.line }
    ScrollColumn {
        id: body
        y: heading.height + 1
        width: parent.width
        height: sheet.height - y - footer.height

        PreferenceGroup { id: group }
    }
    Column {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width

        Rectangle { width: parent.width; height: 8; color: PreferenceSurface.canvas }
        ActionRow {
            width: parent.width
            height: 56
            entry: ({ label: sheet.cancelLabel })
            onClicked: Nav.close()
        }
    }
}
