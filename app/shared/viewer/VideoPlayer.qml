import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views

// One video of a viewer: its cover, then the moving picture, with the controls that a click shows and hides.
Rectangle {
    id: view

    property alias source: playback.source
    property alias fileSize: playback.fileSize
    property alias cacheable: playback.cacheable
    property alias cover: cover.source
    /// How hard a video that does not play is tried again; see VideoPlayback.
    property alias recovery: playback.recovery
    /// The chat's own player reads its time in two-digit minutes, and hours from an hour on.
    property alias paddedClock: seekBar.paddedClock
    /// What the failure says, over a tap that retries.
    property string failureText: Texts.pick("加载失败，点击重试", "載入失敗，點擊重試", "Load failed. Tap to retry.")
    readonly property alias failed: playback.failed
    // Not typed as VideoScreen, which would load the multimedia libraries for every viewer of pictures too.
    readonly property var screen: screenLoader.item
    readonly property bool playing: screen?.playing ?? false
    readonly property bool buffering: screen?.buffering ?? false
    property bool controlsWanted: false
    /// With patient recovery the controls show as the video starts and go 3 seconds after the last touch.
    readonly property bool hidesControls: playback.recovery === VideoPlayback.Patient
    readonly property bool started: playback.ready

    // A video that stands still always shows how to go on.
    readonly property bool showsControls: playback.ready && (controlsWanted || !playing)

    signal step(int delta)
    signal actionsRequested

    function save() {
        playback.save();
    }
    /// The user has done something with the controls: they stay a while longer.
    function touched() {
        if (hidesControls && controlsWanted)
            hideControls.restart();
    }

    color: Theme.shade
    focus: true
    onStartedChanged: if (started && hidesControls) { controlsWanted = true; hideControls.restart(); }
    Keys.onSpacePressed: if (playback.ready) screen.toggle()
    Component.onCompleted: screenLoader.setSource("VideoScreen.qml", { playback, seeking: Qt.binding(() => seekBar.pressed) })

    VideoPlayback {
        id: playback
        onPauseWanted: if (view.playing) view.screen.toggle()
    }

    Picture {
        id: cover
        anchors.fill: parent
        visible: !playback.ready
        fit: Picture.Contain
        cache: view.cacheable
        variants: false
        decodeSize: Viewers.placeholderSize
    }
    Loader { id: screenLoader; anchors.fill: parent }
    MouseArea {
        property real startX

        objectName: "videoSurface"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: event => startX = event.x
        onPressAndHold: event => { if (Math.abs(event.x - startX) < 10) view.actionsRequested(); else event.accepted = false; }
        onClicked: event => {
            if (event.button === Qt.RightButton)
                view.actionsRequested();
            else if (Math.abs(event.x - startX) >= 45)
                view.step(event.x < startX ? 1 : -1);
            else
                view.controlsWanted = !view.controlsWanted;
            view.touched();
        }
    }
    Timer {
        id: hideControls
        interval: 3000
        onTriggered: if (seekBar.pressed) restart(); else view.controlsWanted = false
    }
    Rectangle {
        anchors.fill: parent
        opacity: view.showsControls ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        gradient: Gradient {
            GradientStop { position: 0; color: ViewerStyle.controlsShadeTop }
            GradientStop { position: 0.2; color: "transparent" }
            GradientStop { position: 0.8; color: "transparent" }
            GradientStop { position: 1; color: ViewerStyle.controlsShadeBottom }
        }
    }

    Spinner {
        id: spinner
        anchors.centerIn: parent
        visible: !playback.failed && (!playback.ready || view.buffering)
        size: 36
        color: Theme.onFill
    }
    Label {
        anchors { top: spinner.bottom; topMargin: 14; horizontalCenter: parent.horizontalCenter }
        visible: playback.downloading
        text: Texts.pick("正在下载后重试播放…", "正在下載後重試播放…", "Downloading to retry playback…")
        color: Theme.onFill
    }
    Pressable {
        id: failure
        anchors.fill: parent
        visible: playback.failed
        color: ViewerStyle.failureShade
        tinted: false
        text: view.failureText
        onClicked: playback.retry()

        Icon { anchors { centerIn: parent; verticalCenterOffset: -22 } name: "error_outline"; size: 44; color: Theme.onFill }
        Label { anchors { centerIn: parent; verticalCenterOffset: 22 } text: failure.text; size: Theme.fontBodyLarge; color: Theme.onFill }
    }
    // A patient player offers, while a private video streams too slowly, to download it whole instead.
    Pressable {
        id: bufferOffline
        objectName: "videoBufferOffline"
        anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.verticalCenter; verticalCenterOffset: parent.height * 0.24 }
        visible: playback.recovery === VideoPlayback.Patient && playback.ready && view.buffering && playback.bufferable
        implicitWidth: offline.implicitWidth + 2 * Theme.spaceL
        implicitHeight: 40
        radius: 20
        color: ViewerStyle.controlsShadeTop
        text: Texts.pick("缓存后播放", "快取後播放", "Buffer offline")
        onClicked: playback.bufferOffline()
        Row {
            id: offline
            anchors.centerIn: parent
            spacing: Theme.spaceS
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "download_for_offline"; size: Theme.fontTitle; color: Theme.onFill }
            Label { anchors.verticalCenter: parent.verticalCenter; text: bufferOffline.text; color: Theme.onFill }
        }
    }
    IconButton {
        anchors.centerIn: parent
        width: 64
        height: 64
        visible: view.showsControls
        color: ViewerStyle.controlsShadeTop
        iconName: view.buffering ? "" : view.playing ? "pause" : "play_arrow"
        iconSize: 40
        iconColor: Theme.onFill
        tip: view.playing ? Texts.pick("暂停", "暫停", "Pause") : Texts.pick("播放", "播放", "Play")
        onClicked: { view.screen.toggle(); view.touched(); }
    }
    SeekBar {
        id: seekBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.spaceXxl }
        visible: view.showsControls
        playedTo: view.screen?.position ?? 0
        duration: view.screen?.duration ?? 0
        onSought: milliseconds => { view.screen.seek(milliseconds); view.touched(); }
    }
    RoomMediaAction {
        id: saveButton
        x: view.width - width - 12
        y: 12
        iconName: playback.saving ? "" : playback.saved ? "check" : "file_download"
        iconColor: playback.saved ? Theme.success : Theme.onFill
        tip: Texts.get("save_video")
        onClicked: playback.save()

        Spinner { anchors.centerIn: saveButton; visible: playback.saving; size: 18; color: Theme.onFill }
    }
}
