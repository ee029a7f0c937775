import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The own microphone and camera while the user is in the meeting. It sits under the page's scrolling body, so
// that it stays in view whatever the window's size and whatever notices the panel shows.
Rectangle {
    id: controls

    required property var media

    visible: media.joined && media.shown
    implicitHeight: visible ? row.implicitHeight + 2 * Theme.spaceM : 0
    color: Theme.card

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Theme.divider
    }
    Flow {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Theme.spaceL; rightMargin: Theme.spaceL }
        spacing: Theme.spaceM

        OutlinedButton {
            objectName: "meetingMicrophone"
            enabled: controls.media.controlsEnabled && controls.media.microphoneUsable
            tip: controls.media.microphoneHint
            Accessible.description: tip
            iconName: controls.media.audioMuted ? "mic_off" : "mic"
            text: controls.media.audioMuted ? Texts.get("unmute") : Texts.get("mute")
            onClicked: controls.media.toggleMicrophone()
        }
        OutlinedButton {
            objectName: "meetingCamera"
            visible: controls.media.videoMeeting
            enabled: controls.media.controlsEnabled && controls.media.cameraUsable
            tip: controls.media.cameraHint
            Accessible.description: tip
            iconName: controls.media.videoMuted ? "videocam_off" : "videocam"
            text: controls.media.videoMuted ? Texts.get("meeting_video_on") : Texts.get("meeting_video_off")
            onClicked: controls.media.toggleCamera()
        }
        OutlinedButton {
            objectName: "meetingSwitchCamera"
            visible: controls.media.videoMeeting
            enabled: controls.media.controlsEnabled && controls.media.cameraUsable
            tip: controls.media.cameraHint
            Accessible.description: tip
            iconName: "cameraswitch"
            text: Texts.get("switch_camera")
            onClicked: controls.media.switchCamera()
        }
    }
}
