import QtQuick
import QtMultimedia
import Jorvex.Router
import Jorvex.Viewer

// The player itself and its picture. Only this file brings in the multimedia libraries.
Item {
    id: screen

    required property VideoPlayback playback
    // While the user holds the seek bar, standing still is no stall.
    property bool seeking: false
    readonly property url address: playback.url
    readonly property bool playing: player.playbackState === MediaPlayer.PlayingState
    readonly property bool buffering: player.mediaStatus === MediaPlayer.StalledMedia
    readonly property real position: player.position
    readonly property real duration: player.duration
    readonly property bool watched: (playing || buffering) && !seeking && Nav.isCurrent

    function toggle() {
        playing ? player.pause() : player.play();
    }

    function seek(milliseconds: real) {
        if (player.playbackState === MediaPlayer.StoppedState)
            player.pause();
        player.position = milliseconds;
    }

    function report() {
        playback.progressed(watched, position, duration);
    }

    // Runs after the player's own signals, inside which it may not be given another source.
    function review() {
        const loaded = [MediaPlayer.LoadedMedia, MediaPlayer.BufferingMedia, MediaPlayer.BufferedMedia].includes(player.mediaStatus);
        if (address.toString() === "")
            return;
        if (player.error !== MediaPlayer.NoError || player.mediaStatus === MediaPlayer.InvalidMedia || (loaded && !player.hasVideo)) {
            playback.fail();
        } else if (loaded && !playback.ready) {
            const resumeAt = playback.resumeAt;
            playback.opened() && Nav.isCurrent ? player.play() : player.pause();
            if (resumeAt > 0)
                player.position = resumeAt;
        }
    }

    onWatchedChanged: report()
    onPositionChanged: report()
    Component.onDestruction: player.source = ""

    MediaDevices { id: devices }
    MediaPlayer {
        id: player
        objectName: "player"
        source: screen.address
        videoOutput: output
        audioOutput: speaker.item as AudioOutput
        onMediaStatusChanged: Qt.callLater(screen.review)
        onErrorOccurred: Qt.callLater(screen.review)
    }
    Loader {
        id: speaker
        active: devices.audioOutputs.length > 0
        sourceComponent: AudioOutput {}
    }
    VideoOutput {
        id: output
        anchors.fill: parent
        visible: screen.playback.ready && GraphicsInfo.api !== GraphicsInfo.Software
    }
    VideoFrames {
        objectName: "videoFrames"
        anchors.fill: parent
        visible: screen.playback.ready && sink !== null
        sink: GraphicsInfo.api === GraphicsInfo.Software ? output.videoSink : null
    }
}
