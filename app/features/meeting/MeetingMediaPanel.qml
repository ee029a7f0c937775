import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The meeting's audio and video: its status line, the pictures of those in the room and the own microphone
// and camera.
Rectangle {
    id: panel

    required property var meeting

    implicitHeight: column.implicitHeight + 2 * Theme.spaceL
    radius: Theme.radiusL
    color: Theme.card

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.spaceL }
        spacing: Theme.spaceM

        Label {
            text: panel.meeting.isVideo ? Texts.pick("群视频", "群視訊", "Group Video") : Texts.pick("群语音", "群語音", "Group Audio")
            size: Theme.fontSubtitle
            weight: Font.DemiBold
        }
        Label {
            objectName: "meetingMediaStatus"
            width: parent.width
            visible: text !== ""
            text: panel.meeting.mediaStatus
            color: Theme.warning
            wrapMode: Text.Wrap
        }
        MeetingStage {
            width: parent.width
            visible: panel.meeting.joined && (panel.meeting.mediaConnected || panel.meeting.mediaConnecting)
            meeting: panel.meeting
        }
        Label {
            width: parent.width
            visible: !panel.meeting.joined
            text: panel.meeting.active ? Texts.pick("加入会议后即可与大家音视频互通", "加入會議後即可與大家音訊與視訊互通",
                                                    "Join the meeting to see and hear the others")
                                       : Texts.get("meeting_ended")
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
        Row {
            visible: panel.meeting.joined
            spacing: Theme.spaceM
            OutlinedButton {
                objectName: "meetingMicrophone"
                iconName: panel.meeting.audioMuted ? "mic_off" : "mic"
                text: panel.meeting.audioMuted ? Texts.get("unmute") : Texts.get("mute")
                onClicked: panel.meeting.toggleMicrophone()
            }
            OutlinedButton {
                objectName: "meetingCamera"
                visible: panel.meeting.isVideo
                iconName: panel.meeting.videoMuted ? "videocam_off" : "videocam"
                text: panel.meeting.videoMuted ? Texts.pick("开启摄像头", "開啟鏡頭", "Start video")
                                               : Texts.pick("关闭摄像头", "關閉鏡頭", "Stop video")
                onClicked: panel.meeting.toggleCamera()
            }
        }
    }
}
