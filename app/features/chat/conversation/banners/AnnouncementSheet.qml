import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// An announcement in full, as text that can be selected.
SheetFrame {
    property alias text: body.text

    implicitHeight: heading.height + scroller.implicitHeight
    radius: 10

    SheetHeading {
        id: heading

        iconName: "campaign"
        iconColor: Theme.pick("#E65100", "#FFA726")
        title: Texts.pick("群公告", "群公告", "Group Announcement")
    }
    ScrollColumn {
        id: scroller

        anchors { fill: parent; topMargin: heading.height }
        horizontalPadding: 20
        verticalPadding: 20

        TextEdit {
            id: body

            width: parent.width
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.pixelSize: 15
            color: Theme.text
            selectionColor: Theme.selection
            selectedTextColor: color

            EditMenuArea { editor: body }
        }
    }
}
