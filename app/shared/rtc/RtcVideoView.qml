import QtQuick
import QtMultimedia
import Jorvex.Rtc
import Jorvex.Viewer

// One stream of a call or meeting: the own camera, or a remote user's video. Without a stream it is an
// empty box.
Item {
    id: view

    property alias engine: binding.engine
    property alias remote: binding.remote
    property alias uid: binding.uid
    property alias channelId: binding.channelId
    property alias shownSize: binding.shownSize
    readonly property bool showsStream: binding.showsStream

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
