import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// Everyone the meeting lists, in the server's order: invited, left and removed members stay listed. The host
// of a running meeting has a menu on the others' rows; every other row shows the role.
Rectangle {
    id: panel

    required property var meeting

    implicitHeight: column.implicitHeight + 2 * Theme.spaceL
    radius: Theme.radiusL
    color: Theme.card

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.spaceL }
        spacing: Theme.spaceS

        Row {
            spacing: Theme.spaceS
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.pick("参会成员", "參會成員", "Participants")
                size: Theme.fontSubtitle
                weight: Font.DemiBold
            }
            MeetingPill {
                anchors.verticalCenter: parent.verticalCenter
                color: MeetingStyle.memberFill
                textColor: MeetingStyle.memberText
                text: String(panel.meeting.participantCount)
            }
        }
        Repeater {
            model: panel.meeting.participants
            delegate: Item {
                id: row
                required property var modelData
                objectName: "meetingParticipant"
                width: column.width
                height: 50

                AvatarView {
                    id: avatar
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.modelData.name
                    avatar: row.modelData.avatar
                    colorSeed: row.modelData.userId
                    size: 34
                }
                Column {
                    anchors { left: avatar.right; leftMargin: Theme.spaceM; right: trailing.left; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Label {
                        width: parent.width
                        text: row.modelData.name
                        maximumLineCount: 1
                    }
                    Label {
                        width: parent.width
                        text: row.modelData.statusLine
                        size: Theme.fontSmall
                        color: Theme.secondaryText
                        maximumLineCount: 1
                    }
                }
                Item {
                    id: trailing
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: row.modelData.menu ? more.width : role.width
                    height: row.modelData.menu ? more.height : role.height

                    IconButton {
                        id: more
                        objectName: "meetingMemberMenu"
                        visible: row.modelData.menu
                        iconName: "more_horiz"
                        tip: Texts.get("more")
                        onClicked: {
                            const at = more.mapToItem(null, 0, 0);
                            panel.meeting.memberMenu(row.modelData.userId, Qt.rect(at.x, at.y, more.width, more.height));
                        }
                    }
                    MeetingPill {
                        id: role
                        visible: !row.modelData.menu
                        color: row.modelData.host ? MeetingStyle.hostFill : MeetingStyle.memberFill
                        textColor: row.modelData.host ? MeetingStyle.hostText : MeetingStyle.memberText
                        icon: row.modelData.host ? "shield" : "person"
                        text: row.modelData.host ? Texts.pick("主持人", "主持人", "Host") : Texts.get("member")
                    }
                }
            }
        }
    }
}
