import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// Join, Leave, Invite and End, as the user's standing allows; empty once the meeting has ended.
Rectangle {
    id: bar

    required property var meeting

    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusL
    color: Theme.card

    Flickable {
        id: strip
        FocusFollower { target: strip }
        Accessible.role: Accessible.ToolBar
        Accessible.ignored: !visible
        anchors { fill: parent; margins: Theme.spaceM }
        contentWidth: row.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: row
            spacing: Theme.spaceM

            FilledButton {
                objectName: "meetingJoin"
                visible: bar.meeting.active && !bar.meeting.joined
                // A click while another request is on its way joins once that request is over.
                busy: bar.meeting.joining
                iconName: "login"
                text: Texts.get("join")
                onClicked: bar.meeting.join()
            }
            OutlinedButton {
                objectName: "meetingLeave"
                visible: bar.meeting.active && bar.meeting.joined
                enabled: !bar.meeting.actionBusy
                iconName: "logout"
                text: Texts.get("leave_meeting_short")
                onClicked: bar.meeting.leave()
            }
            OutlinedButton {
                objectName: "meetingInvite"
                visible: bar.meeting.active && bar.meeting.isHost
                enabled: !bar.meeting.actionBusy
                iconName: "group_add"
                text: Texts.pick("邀请", "邀請", "Invite")
                onClicked: bar.meeting.invite()
            }
            FilledButton {
                objectName: "meetingEnd"
                visible: bar.meeting.active && bar.meeting.isHost
                enabled: !bar.meeting.actionBusy
                color: MeetingStyle.end
                iconName: "call_end"
                text: Texts.get("end_meeting_short")
                onClicked: bar.meeting.end()
            }
        }
    }
}
