import QtQuick
import QtMultimedia
import Jorvex.Rtc
import Jorvex.Viewer

// One stream of a call or meeting: the own camera, or a remote user's video. Without a stream it is an
// empty box; until its first frame, and once frames stop, `hasPicture` is false and whoever shows the view
// shows the person instead.
Item {
    id: view

    property alias engine: binding.engine
    property alias remote: binding.remote
    property alias uid: binding.uid
    property alias channelId: binding.channelId
    property alias shownSize: binding.shownSize
    readonly property bool showsStream: binding.showsStream
    readonly property bool hasPicture: binding.hasPicture

    implicitWidth: showsStream ? 320 : 0
    implicitHeight: showsStream ? 180 : 0

    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
        visible: view.showsStream && GraphicsInfo.api !== GraphicsInfo.Software
    }
    VideoFrames {
        objectName: "rtcVideoFrames"
        anchors.fill: parent
        visible: view.showsStream && sink !== null
        sink: GraphicsInfo.api === GraphicsInfo.Software ? output.videoSink : null
    }
    RtcViewBinding {
        id: binding
        sink: output.videoSink
    }
}
