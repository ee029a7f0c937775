import QtQuick
import Jorvex.Call
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Rtc
import Jorvex.Theme
import Jorvex.Views

// The current call, full window: who it is with, where it stands, the audio output, the controls and, for a
// video call, the stage with the peer's video and the own camera in a tile that can be dragged and swapped.
Rectangle {
    id: page

    readonly property var call: view.call
    readonly property bool hasCall: call.hasCall
    readonly property bool isVideo: call.isVideo
    readonly property bool wide: width >= 720
    readonly property bool lowWindow: height < 590
    readonly property bool remoteJoined: call.state === "connected" && call.remoteRtcUserId !== ""
    readonly property bool remoteShown: remoteJoined && call.isRemoteVideoEnabled
    readonly property bool bothShown: remoteShown && call.isVideoEnabled
    property string swappedChannel: ""
    readonly property bool swapped: bothShown && swappedChannel === call.channelName
    readonly property bool ownPreviewFull: !remoteJoined && call.isOutgoing && call.isVideoEnabled
    // Whether the stage and the tile draw a picture; where they do not, they show the person instead.
    readonly property var stageVideo: swapped || ownPreviewFull ? localVideo : remoteShown ? remoteVideo : null
    readonly property bool stagePicture: stageVideo !== null && stageVideo.hasPicture
    readonly property bool tilePicture: (swapped ? remoteVideo : localVideo).hasPicture
    property point tileOffset: Qt.point(-1, -1)
    // By which a reader is told of the page as it takes the focus: with whom, and whether voice or video.
    readonly property string title: TextTools.spoken([call.peerName, Texts.get(isVideo ? "video_call" : "voice_call")],
                                                     Texts.language)

    objectName: "callPage"
    color: CallStyle.stage
    Nav.interceptsBack: true
    Nav.onBackRequested: pageState.minimize()

    CallPageState { id: pageState }
    CallView { id: view }

    // The stage of a video call: the large view, a shade for the texts over it, and the small tile.
    Item {
        id: stage
        anchors.fill: parent
        visible: page.hasCall && page.isVideo

        RtcVideoView {
            id: remoteVideo
            objectName: "remoteCallVideo"
            engine: page.call.engine
            remote: true
            uid: page.call.remoteRtcUserId
            channelId: page.call.channelName
            parent: page.swapped ? tile : stage
            anchors.fill: parent
            visible: page.remoteShown
            // The last frame of a camera that was turned off stays in the view: it shows only while pictures
            // come.
            opacity: hasPicture ? 1 : 0
            z: 0
        }
        RtcVideoView {
            id: localVideo
            objectName: "localCallVideo"
            engine: page.call.engine
            remote: false
            parent: page.swapped || page.ownPreviewFull ? stage : tile
            anchors.fill: parent
            visible: page.call.isVideoEnabled && (page.ownPreviewFull || page.remoteShown || parent === tile)
            opacity: hasPicture ? 1 : 0
            z: 0
        }
        // The person whose picture the stage would show, until it comes and once it stops.
        Column {
            objectName: "callStandIn"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -40
            width: Math.min(parent.width - 48, 520)
            visible: page.remoteJoined && !page.stagePicture
            spacing: Theme.spaceL

            AvatarView {
                objectName: "callStandInAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                name: page.swapped ? pageState.ownName : page.call.peerName
                avatar: page.swapped ? pageState.ownAvatar : page.call.peerAvatar
                colorSeed: page.swapped ? pageState.ownId : page.call.peerId
                size: 104
            }
            Label {
                objectName: "callStandInName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: page.swapped ? pageState.ownName : page.call.peerName
                color: CallStyle.text
                size: Theme.fontTitle
                weight: Font.Medium
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !page.swapped && !page.call.isRemoteVideoEnabled
                text: Texts.pick("对方摄像头已关闭", "對方攝像頭已關閉", "Remote camera is off")
                color: CallStyle.dimText
            }
        }
        // Above both videos: the local view is moved into the stage after the shade when the tiles swap, and
        // would otherwise cover it, leaving the white controls over a bright picture.
        Rectangle {
            anchors.fill: parent
            z: 1
            gradient: Gradient {
                GradientStop { position: 0; color: CallStyle.shade }
                GradientStop { position: 0.34; color: CallStyle.clear }
                GradientStop { position: 1; color: CallStyle.deepShade }
            }
        }
        Item {
            x: tile.x
            y: tile.y
            width: tile.width
            height: tile.height
            z: 2
            visible: tile.visible

            Shadow { radius: tile.radius; blur: 16; color: CallStyle.tileShadow }
        }
        Rectangle {
            id: tile
            objectName: "callLocalPreview"
            readonly property real margin: page.wide ? 24 : 14
            readonly property real minY: 8 + 56
            readonly property real maxX: Math.max(10, stage.width - width - 10)
            readonly property real maxY: Math.max(minY, stage.height - height - 188)
            visible: !page.ownPreviewFull
            width: page.wide ? 150 : 78
            height: page.wide ? 200 : 138
            radius: Theme.radiusL
            clip: true
            color: CallStyle.card
            border.color: CallStyle.tileBorder
            x: Math.min(Math.max(page.tileOffset.x < 0 ? stage.width - width - margin : page.tileOffset.x, 10), maxX)
            y: Math.min(Math.max(page.tileOffset.y < 0 ? minY : page.tileOffset.y, minY), maxY)
            z: 2
            Accessible.role: Accessible.Button
            Accessible.ignored: !visible
            Accessible.name: page.bothShown
                ? Texts.pick("点击切换大小画面，可拖动", "點擊切換大小畫面，可拖動", "Tap to swap videos, drag to move")
                : Texts.pick("本地视频预览，可拖动", "本地視訊預覽，可拖動", "Local video preview, draggable")
            Accessible.onPressAction: if (page.bothShown) page.swappedChannel = page.swapped ? "" : page.call.channelName

            Behavior on width { NumberAnimation { duration: 180 } }
            Behavior on height { NumberAnimation { duration: 180 } }

            // The person whose picture the tile would show, until it comes and once it stops.
            Column {
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spaceS
                visible: page.call.isVideoEnabled && !page.tilePicture
                spacing: Theme.spaceS

                AvatarView {
                    objectName: "callTileAvatar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: page.swapped ? page.call.peerName : pageState.ownName
                    avatar: page.swapped ? page.call.peerAvatar : pageState.ownAvatar
                    colorSeed: page.swapped ? page.call.peerId : pageState.ownId
                    size: page.wide ? 64 : 44
                }
                Label {
                    objectName: "callTileName"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: page.swapped ? page.call.peerName : pageState.ownName
                    size: Theme.fontSmall
                    color: CallStyle.text
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            Column {
                anchors.centerIn: parent
                visible: !page.call.isVideoEnabled
                spacing: Theme.spaceS

                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "videocam_off"; color: CallStyle.dimText }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Texts.pick("摄像头已关", "攝像頭已關", "Camera off")
                    size: Theme.fontSmall
                    color: CallStyle.dimText
                }
            }
            // The outline over the video, which would otherwise hide it, so that the tile stands out from a
            // picture of the same colour behind it.
            Rectangle {
                anchors.fill: parent
                z: 1
                radius: tile.radius
                color: "transparent"
                border.color: CallStyle.tileBorder
            }
            MouseArea {
                anchors.fill: parent
                z: 3
                drag.target: tile
                drag.minimumX: 10
                drag.maximumX: tile.maxX
                drag.minimumY: tile.minY
                drag.maximumY: tile.maxY
                onReleased: page.tileOffset = Qt.point(tile.x, tile.y)
                onClicked: {
                    if (page.bothShown)
                        page.swappedChannel = page.swapped ? "" : page.call.channelName
                }
            }
        }
    }

    // The identity of a voice call, and of a video call until the peer's video shows.
    Column {
        id: identity
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.lowWindow ? 56 : page.call.state === "outgoing" ? Math.max(72, page.height * 0.16) : Math.max(64, page.height * 0.12)
        width: Math.min(parent.width - 48, 520)
        visible: page.hasCall && !(page.isVideo && page.call.state === "connected")
        spacing: Theme.spaceL

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.call.state === "outgoing" ? 156 : 95
            height: width
            radius: Theme.radiusL
            color: "transparent"
            border.color: page.call.state === "outgoing" ? CallStyle.frame : "transparent"

            AvatarView {
                id: avatar
                anchors.centerIn: parent
                name: page.call.peerName
                avatar: page.call.peerAvatar
                colorSeed: page.call.peerId
                size: 95
                scale: page.call.state === "connected" ? 1 : pulse.value
            }
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.call.peerName
            color: CallStyle.text
            size: Theme.fontTitleLarge
            weight: Font.Medium
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        Item { width: 1; height: page.lowWindow ? 14 : 110; visible: page.call.state !== "connected" }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.call.state !== "connected"
            spacing: Theme.spaceM

            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: page.call.connectionStatus === "reconnecting" || page.call.connectionStatus === "connecting"
                size: 16
                color: CallStyle.text
            }
            Label {
                objectName: "callStatus"
                text: view.statusText
                color: CallStyle.dimText
                size: Theme.fontBodyLarge
                maximumLineCount: 2
                wrapMode: Text.Wrap
                width: Math.min(implicitWidth, identity.width - 40)
            }
        }
    }
    QtObject {
        id: pulse
        property real value: 1
        property bool running: page.hasCall && page.call.state !== "connected" && page.visible
        property SequentialAnimation animation: SequentialAnimation {
            running: pulse.running
            loops: Animation.Infinite
            NumberAnimation { target: pulse; property: "value"; from: 0.98; to: 1.025; duration: 1800; easing.type: Easing.InOutCubic }
            NumberAnimation { target: pulse; property: "value"; from: 1.025; to: 0.98; duration: 1800; easing.type: Easing.InOutCubic }
        }
    }

    // The top bar: minimise, and the connection's dot while it is in trouble.
    Row {
        x: Theme.spaceL
        y: Theme.spaceL
        spacing: Theme.spaceM
        visible: page.hasCall

        Pressable {
            objectName: "callMinimize"
            width: 46
            height: 46
            radius: 23
            color: CallStyle.control
            tip: Texts.pick("最小化通话", "最小化通話", "Minimize call")
            onClicked: pageState.minimize()
            contentItem: Icon { name: "keyboard_arrow_down"; color: CallStyle.text }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            visible: page.call.connectionStatus === "reconnecting" || page.call.connectionStatus === "failed"
            width: 10
            height: 10
            radius: 5
            color: CallStyle.statusColor(page.call.connectionStatus, false)
            Accessible.ignored: !visible
            Accessible.name: view.connectionText
            Behavior on color { ColorAnimation { duration: 250 } }
        }
    }

    // The bottom area: the error, the duration, the audio output and the controls.
    Column {
        id: bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.lowWindow ? Theme.spaceL : Theme.spaceXxl
        width: Math.min(parent.width - (page.wide ? 96 : 32), 620)
        visible: page.hasCall
        spacing: Theme.spaceMl

        Rectangle {
            width: parent.width
            visible: view.errorText !== ""
            height: errorRow.implicitHeight + 2 * Theme.spaceMl
            radius: Theme.radiusMl
            color: CallStyle.errorFill
            border.color: CallStyle.errorRed

            Row {
                id: errorRow
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "error_outline"
                    size: Theme.fontTitle
                    color: CallStyle.errorRed
                }
                Label {
                    objectName: "callError"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 26 - (retryMedia.visible ? retryMedia.width + parent.spacing : 0)
                    text: view.errorText
                    color: CallStyle.text
                    // Whole: it names each device that failed, one a line.
                    wrapMode: Text.Wrap
                }
                TextButton {
                    id: retryMedia
                    objectName: "callRetryMedia"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: page.call.canRetryMedia
                    text: Texts.get("retry")
                    textColor: CallStyle.text
                    onClicked: page.call.retryMedia()
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.call.state === "connected"
            spacing: Theme.spaceM

            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: !view.showsDuration && page.call.connectionStatus === "reconnecting"
                size: 16
                color: CallStyle.text
            }
            Label {
                objectName: "callDuration"
                text: view.showsDuration ? view.durationText : view.statusText
                color: CallStyle.text
                size: view.showsDuration ? Theme.fontTitle : Theme.fontBody
                Accessible.name: view.showsDuration ? view.durationLabel : view.statusText
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spaceS
            Accessible.role: Accessible.StaticText
            Accessible.ignored: !visible
            Accessible.name: view.routeAnnouncement

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: view.routeIcon
                size: Theme.fontSubtitle
                color: view.externalRoute ? CallStyle.green : CallStyle.faintText
            }
            Label {
                objectName: "callRoute"
                text: Texts.pick("音频输出 · ", "音訊輸出 · ", "Audio · ") + view.routeLabel
                color: CallStyle.faintText
                size: Theme.fontSmall
            }
        }
        Flow {
            id: controls
            readonly property real gap: page.isVideo ? 0 : Math.min(36, Math.max(4, (bottom.width + 16) * 0.28 - 85.5))
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, implicitRowWidth)
            readonly property real implicitRowWidth: {
                let sum = 0
                for (let i = 0; i < children.length; ++i)
                    if (children[i].visible) sum += children[i].implicitWidth + gap
                return sum
            }
            spacing: gap
            flow: Flow.LeftToRight

            CallControlButton {
                objectName: "callControlMute"
                icon: page.call.isMuted ? "mic_off" : "mic"
                label: page.call.isMuted ? Texts.get("unmute") : Texts.get("mute")
                semanticLabel: Texts.get("call_microphone_mute")
                active: page.call.isMuted
                toggle: true
                interactive: page.call.microphoneUsable
                hint: view.microphoneHint
                onTapped: page.call.toggleMute()
            }
            CallControlButton {
                objectName: "callControlAudioRoute"
                visible: page.isVideo
                icon: view.routeIcon
                label: view.routeLabel
                interactive: false
                active: view.routeActive
                toggle: true
                hint: view.routeHint
                semanticLabel: view.routeSemanticLabel
            }
            CallControlButton {
                objectName: "callControlEnd"
                icon: "call_end"
                danger: true
                label: page.call.state === "outgoing" ? Texts.get("cancel") : Texts.get("call_hang_up")
                onTapped: page.call.finish()
            }
            CallControlButton {
                visible: !page.isVideo
                icon: view.routeIcon
                label: view.routeLabel
                interactive: false
                active: view.routeActive
                toggle: true
                hint: view.routeHint
                semanticLabel: view.routeSemanticLabel
            }
            CallControlButton {
                objectName: "callControlCamera"
                visible: page.isVideo
                icon: page.call.isVideoEnabled ? "videocam" : "videocam_off"
                label: page.call.isVideoEnabled ? Texts.get("call_turn_camera_off") : Texts.get("call_turn_camera_on")
                semanticLabel: Texts.get("call_camera_is_off")
                active: !page.call.isVideoEnabled
                toggle: true
                interactive: page.call.cameraUsable
                hint: view.cameraHint
                onTapped: {
                    page.swappedChannel = ""
                    page.call.toggleCamera()
                }
            }
            CallControlButton {
                objectName: "callControlFlipCamera"
                visible: page.isVideo
                icon: "cameraswitch"
                label: Texts.pick("翻转", "翻轉", "Flip")
                interactive: page.call.isVideoEnabled && page.call.cameraUsable
                hint: !page.call.cameraUsable ? view.cameraHint
                    : page.call.isVideoEnabled ? "" : Texts.pick("请先开启摄像头", "請先開啟攝像頭", "Turn the camera on first")
                onTapped: page.call.switchCamera()
            }
        }
    }
}
