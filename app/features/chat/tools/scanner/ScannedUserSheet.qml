import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The stranger behind a scanned code: view the profile, ask to be friends, or scan on.
SheetFrame {
    id: sheet

    property string userId
    property string name
    property string username
    property string avatarUrl
    property string bio

    objectName: "ScannedUserSheet"
    implicitWidth: 420
    implicitHeight: column.implicitHeight
    Accessible.name: name

    Column {
        id: column
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        topPadding: Theme.spaceM
        bottomPadding: Theme.spaceL
        spacing: Theme.spaceM

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36
            height: 4
            radius: Theme.radiusTiny
            color: Theme.outline
        }
        AvatarView {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 60
            cornerRadius: 4
            name: sheet.name
            avatar: sheet.avatarUrl
            colorSeed: sheet.userId
        }
        CenteredLabel {
            width: parent.width
            text: sheet.name
            size: Theme.fontTitle
            weight: Font.Bold
            maximumLineCount: 2
        }
        CenteredLabel {
            width: parent.width
            visible: sheet.username !== ""
            text: "@" + sheet.username
            color: Theme.accentText
            maximumLineCount: 1
        }
        CenteredLabel {
            width: parent.width
            text: sheet.bio
            color: Theme.secondaryText
            size: Theme.fontNote
            maximumLineCount: 4
        }
        Row {
            width: parent.width
            spacing: Theme.spaceM

            OutlinedButton {
                objectName: "viewProfile"
                width: (parent.width - parent.spacing) / 2
                height: 46
                text: Texts.get("view_profile")
                onClicked: Nav.close("viewProfile")
            }
            FilledButton {
                objectName: "addFriend"
                width: (parent.width - parent.spacing) / 2
                height: 46
                text: Texts.pick("添加好友", "新增好友", "Add Contact")
                onClicked: Nav.close("addFriend")
            }
        }
        TextButton {
            objectName: "cancelScannedUser"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.get("cancel")
            textColor: Theme.secondaryText
            onClicked: Nav.close("cancel")
        }
    }
}
