import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The meeting's state in a card: running or ended, how many are in the room, and the media's status line.
Rectangle {
    id: summary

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
            Icon {
                name: summary.meeting.isVideo ? "videocam" : "mic"
                color: summary.meeting.active ? Theme.success : Theme.secondaryText
            }
            Label {
                objectName: "meetingState"
                anchors.verticalCenter: parent.verticalCenter
                text: !summary.meeting.active ? Texts.get("meeting_ended")
                    : summary.meeting.mediaConnected ? Texts.pick("已连接", "已連線", "Connected")
                    : summary.meeting.mediaConnecting ? Texts.pick("正在连接…", "正在連線…", "Connecting…")
                    : summary.meeting.joined ? Texts.pick("已加入", "已加入", "Joined")
                    : Texts.pick("进行中", "進行中", "In progress")
                weight: Font.DemiBold
            }
        }
        Label {
            objectName: "meetingCount"
            width: parent.width
            visible: summary.meeting.active
            text: Texts.pick("会议中 ", "會議中 ", "In the room: ") + summary.meeting.joinedCount + " / "
                  + summary.meeting.maxParticipants
            color: Theme.secondaryText
        }
        Label {
            objectName: "meetingMediaStatus"
            width: parent.width
            visible: text !== ""
            text: summary.meeting.mediaStatus
            color: Theme.warning
            wrapMode: Text.Wrap
        }
    }
}
