import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Rtc
import Jorvex.Theme
import Jorvex.Views

// The pictures of those in the room, own camera first. A tile receives video only while it exists, at its
// shown size; without a picture it shows the person.
Flow {
    id: stage

    required property var meeting
    readonly property int columns: width >= 720 ? 3 : width >= 420 ? 2 : 1
    readonly property real tileWidth: (width - (columns - 1) * spacing) / columns

    spacing: Theme.spaceS

    Repeater {
        model: stage.meeting.participants.filter(person => person.inRoom)
        delegate: Rectangle {
            id: tile
            required property var modelData
            readonly property bool showsVideo: stage.meeting.isVideo && (modelData.self
                ? !stage.meeting.videoMuted : stage.meeting.videoPublishers.indexOf(modelData.rtcUserId) >= 0)

            objectName: "meetingTile"
            width: stage.tileWidth
            height: width * 9 / 16
            radius: Theme.radiusM
            clip: true
            color: Theme.shade

            AvatarView {
                anchors.centerIn: parent
                visible: !tile.showsVideo
                name: tile.modelData.name
                avatar: tile.modelData.avatar
                colorSeed: tile.modelData.userId
                size: Math.min(72, tile.height / 2)
            }
            RtcVideoView {
                id: video
                anchors.fill: parent
                visible: tile.showsVideo
                engine: stage.meeting.engine
                remote: !tile.modelData.self
                uid: tile.modelData.self ? "" : tile.modelData.rtcUserId
                channelId: stage.meeting.channelId
            }
            Rectangle {
                anchors { left: parent.left; bottom: parent.bottom; margins: Theme.spaceS }
                width: caption.implicitWidth + 2 * Theme.spaceS
                height: caption.implicitHeight + Theme.spaceXs
                radius: Theme.radiusS
                color: Theme.barrier

                Row {
                    id: caption
                    anchors.centerIn: parent
                    spacing: Theme.spaceXs
                    Icon {
                        visible: tile.modelData.self ? stage.meeting.audioMuted : tile.modelData.mutedAudio
                        name: "mic_off"
                        size: Theme.fontBody
                        color: Theme.onFill
                    }
                    Label {
                        text: tile.modelData.self ? Texts.get("nav_self") : tile.modelData.name
                        size: Theme.fontSmall
                        color: Theme.onFill
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
