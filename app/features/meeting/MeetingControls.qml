import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The page's action bar: join, or microphone, camera and leave; end for the host.
Rectangle {
    id: controls

    required property var meeting

    implicitHeight: meeting.active ? buttons.implicitHeight + 2 * Theme.spaceM : 0
    visible: meeting.active
    color: Theme.surface

    Divider { anchors.top: parent.top; width: parent.width }

    Row {
        id: buttons
        anchors.centerIn: parent
        spacing: Theme.spaceM

        FilledButton {
            objectName: "meetingJoin"
            visible: !controls.meeting.joined
            enabled: !controls.meeting.actionBusy
            busy: controls.meeting.joining
            text: Texts.pick("加入会议", "加入會議", "Join meeting")
            onClicked: controls.meeting.join()
        }
        OutlinedButton {
            objectName: "meetingMicrophone"
            visible: controls.meeting.joined
            iconName: controls.meeting.audioMuted ? "mic_off" : "mic"
            text: controls.meeting.audioMuted ? Texts.get("unmute")
                                              : Texts.get("mute")
            onClicked: controls.meeting.toggleMicrophone()
        }
        OutlinedButton {
            objectName: "meetingCamera"
            visible: controls.meeting.joined && controls.meeting.isVideo
            iconName: controls.meeting.videoMuted ? "videocam_off" : "videocam"
            text: controls.meeting.videoMuted ? Texts.pick("开启摄像头", "開啟鏡頭", "Start video")
                                              : Texts.pick("关闭摄像头", "關閉鏡頭", "Stop video")
            onClicked: controls.meeting.toggleCamera()
        }
        OutlinedButton {
            objectName: "meetingLeave"
            visible: controls.meeting.joined
            enabled: !controls.meeting.actionBusy
            text: Texts.get("leave_meeting")
            onClicked: controls.meeting.leave()
        }
        FilledButton {
            objectName: "meetingEnd"
            visible: controls.meeting.isHost
            enabled: !controls.meeting.actionBusy
            color: Theme.danger
            text: Texts.pick("结束会议", "結束會議", "End meeting")
            onClicked: controls.meeting.end()
        }
    }
}
