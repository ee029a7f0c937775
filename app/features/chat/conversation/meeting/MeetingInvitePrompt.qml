import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Asks whether to follow an invitation into a meeting, and closes with the answer.
SheetFrame {
    id: sheet

    property string message
    property string title

    implicitHeight: body.y + body.height + 20

    SheetHeading {
        id: heading

        iconName: "videocam"
        title: Texts.pick("群会议邀请", "群會議邀請", "Group Meeting Invite")
    }
    Column {
        id: body

        x: 20
        y: heading.height + 16
        width: parent.width - 40
        spacing: Theme.spaceXs

        Label { width: parent.width; text: sheet.message; size: Theme.fontBodyLarge; wrapMode: Text.Wrap; maximumLineCount: 2 }
        Label {
            width: parent.width
            visible: sheet.title !== ""
            text: Texts.pick("会议：", "會議：", "Meeting: ") + sheet.title
            color: Theme.secondaryText
            maximumLineCount: 1
        }
        Row {
            topPadding: 14
            spacing: Theme.spaceL

            OutlinedButton {
                width: (body.width - 12) / 2
                height: 40
                text: Texts.get("later")
                onClicked: Nav.close(false)
            }
            FilledButton {
                width: (body.width - 12) / 2
                height: 40
                text: Texts.get("join")
                onClicked: Nav.close(true)
            }
        }
    }
}
