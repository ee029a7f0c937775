import QtQuick
import Jorvex.Call
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The minimised call, floating over every page: who, how long, and mute, camera and hang-up. A tap brings the
// call page back; a drag moves it, and on release it keeps to the nearer side. It floats beside the shell's
// rail and list, which it keeps clear of.
Item {
    id: overlay

    readonly property var call: view.call
    readonly property bool shown: call.active && call.isMinimized
    // Where its room begins; the position and its bounds count from there.
    readonly property real room: Floats.left
    readonly property real maxX: Math.max(10, width - room - 232 - 10)
    readonly property real maxY: Math.max(8, height - 146 - 10)
    // Where the card wants to be; it is held inside the window however the window changes.
    property point position: Qt.point(14, 96)

    function place() {
        card.x = Qt.binding(() => overlay.room + Math.min(Math.max(overlay.position.x, 10), overlay.maxX))
        card.y = Qt.binding(() => Math.min(Math.max(overlay.position.y, 8), overlay.maxY))
    }

    CallView { id: view }

    onShownChanged: if (shown) position = Qt.point(14, 96)
    Component.onCompleted: place()

    Rectangle {
        id: card
        objectName: "miniCall"
        visible: overlay.shown
        width: 232
        height: content.implicitHeight + 2 * Theme.spaceMl
        radius: Theme.radiusL
        color: CallStyle.card
        border.color: CallStyle.cardBorder

        Shadow { radius: card.radius; blur: 20; color: CallStyle.tileShadow }

        Column {
            id: content
            x: Theme.spaceMl
            y: Theme.spaceMl
            width: parent.width - 2 * Theme.spaceMl
            spacing: Theme.spaceMl

            Pressable {
                id: header
                objectName: "miniCallHeader"
                width: parent.width
                height: 46
                radius: Theme.radiusM
                tip: Texts.pick("展开与 %1 的通话", "展開與 %1 的通話", "Expand call with %1").arg(overlay.call.peerName)
                Accessible.name: tip
                onClicked: view.openCallPage()

                MouseArea {
                    anchors.fill: parent
                    drag.target: card
                    drag.minimumX: overlay.room + 10
                    drag.maximumX: overlay.room + overlay.maxX
                    drag.minimumY: 8
                    drag.maximumY: overlay.maxY
                    property bool moved: false
                    onPressed: moved = false
                    onPositionChanged: if (drag.active) moved = true
                    // A drag ends at the nearer side; a tap leaves the card where it is.
                    onReleased: {
                        if (!moved)
                            return
                        overlay.position = Qt.point(card.x - overlay.room < overlay.maxX / 2 ? 10 : overlay.maxX, card.y)
                        overlay.place()
                    }
                    onClicked: header.clicked()
                }
                contentItem: Row {
                    spacing: Theme.spaceM

                    Item {
                        width: 42
                        height: 42
                        anchors.verticalCenter: parent.verticalCenter

                        AvatarView {
                            name: overlay.call.peerName
                            avatar: overlay.call.peerAvatar
                            colorSeed: overlay.call.peerId
                            size: 42
                        }
                        Rectangle {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            width: 12
                            height: 12
                            radius: 6
                            border.color: CallStyle.card
                            border.width: 2
                            color: CallStyle.statusColor(overlay.call.connectionStatus, true)
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: header.width - 42 - 20 - 2 * Theme.spaceM

                        Label {
                            width: parent.width
                            text: overlay.call.peerName
                            color: CallStyle.text
                            weight: Font.Medium
                        }
                        Row {
                            spacing: Theme.spaceXs

                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: overlay.call.isVideo ? "videocam" : view.routeIcon
                                size: Theme.fontBody
                                color: CallStyle.green
                            }
                            Label {
                                objectName: "miniCallDuration"
                                text: overlay.call.state === "connected" ? view.durationText : Texts.get("connecting_short")
                                color: CallStyle.green
                                size: Theme.fontSmall
                            }
                            Label {
                                text: "· " + view.routeShortLabel
                                color: CallStyle.faintText
                                size: Theme.fontSmall
                            }
                        }
                    }
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "open_in_full"
                        size: Theme.fontTitle
                        color: CallStyle.dimText
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: overlay.call.isVideo ? 4 : 14

                CallControlButton {
                    objectName: "miniCallMute"
                    compact: true
                    icon: overlay.call.isMuted ? "mic_off" : "mic"
                    label: overlay.call.isMuted ? Texts.get("unmute") : Texts.get("mute")
                    semanticLabel: Texts.get("call_microphone_mute")
                    active: overlay.call.isMuted
                    toggle: true
                    interactive: overlay.call.microphoneUsable
                    hint: view.microphoneHint
                    onTapped: overlay.call.toggleMute()
                }
                CallControlButton {
                    compact: true
                    icon: view.routeIcon
                    label: view.routeShortLabel
                    interactive: false
                    active: view.routeActive
                    toggle: true
                    hint: view.routeHint
                    semanticLabel: view.routeSemanticLabel
                }
                CallControlButton {
                    objectName: "miniCallCamera"
                    visible: overlay.call.isVideo
                    compact: true
                    icon: overlay.call.isVideoEnabled ? "videocam" : "videocam_off"
                    label: overlay.call.isVideoEnabled ? Texts.get("call_turn_camera_off") : Texts.get("call_turn_camera_on")
                    semanticLabel: Texts.get("call_camera_is_off")
                    active: !overlay.call.isVideoEnabled
                    toggle: true
                    interactive: overlay.call.cameraUsable
                    hint: view.cameraHint
                    onTapped: overlay.call.toggleCamera()
                }
                CallControlButton {
                    objectName: "miniCallEnd"
                    compact: true
                    danger: true
                    icon: "call_end"
                    label: overlay.call.state === "outgoing" ? Texts.get("cancel") : Texts.get("call_hang_up")
                    onTapped: overlay.call.finish()
                }
            }
        }
    }
}
