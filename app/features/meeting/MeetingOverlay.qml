import QtQuick
import Jorvex.I18n
import Jorvex.Meeting
import Jorvex.Theme
import Jorvex.Views

// The minimised meeting, floating over every page and over the mini call: its title, the user's role, its
// kind and size, Open and Leave (End for the host). A tap opens it; a drag moves it within the window, beside
// the shell's rail and list, which it keeps clear of.
Item {
    id: overlay

    readonly property real cardWidth: 186
    // Where its room begins; the position counts from there.
    readonly property real room: Floats.left
    property point position: Qt.point(20, 220)

    MeetingOverlayState {
        id: pill
        onShownChanged: if (shown) overlay.position = Qt.point(20, 220)
    }

    // Made only while the meeting is minimised.
    Loader {
        active: pill.shown
        sourceComponent: Rectangle {
            id: card
            objectName: "meetingPill"
            x: overlay.room + Math.min(Math.max(overlay.position.x, 0), Math.max(0, overlay.width - overlay.room - overlay.cardWidth))
            y: Math.min(Math.max(overlay.position.y, 0), Math.max(0, overlay.height - 124))
            width: overlay.cardWidth
            height: content.implicitHeight + 2 * Theme.spaceM
            radius: Theme.radiusL
            color: MeetingStyle.overview
            border.color: MeetingStyle.pillBorder

            Shadow { radius: card.radius; blur: 16; color: MeetingStyle.pillShadow }

            MouseArea {
                anchors.fill: parent
                drag.target: null
                property point pressedAt
                property point startedAt
                property bool moved: false
                onPressed: mouse => { pressedAt = mapToItem(overlay, mouse.x, mouse.y); startedAt = Qt.point(card.x - overlay.room, card.y); moved = false }
                onPositionChanged: mouse => {
                    const at = mapToItem(overlay, mouse.x, mouse.y);
                    if (Math.abs(at.x - pressedAt.x) + Math.abs(at.y - pressedAt.y) > 4)
                        moved = true;
                    overlay.position = Qt.point(startedAt.x + at.x - pressedAt.x, startedAt.y + at.y - pressedAt.y);
                }
                onClicked: if (!moved) pill.open()
            }

            Column {
                id: content
                x: Theme.spaceM
                y: Theme.spaceM
                width: parent.width - 2 * Theme.spaceM
                spacing: Theme.spaceS

                Row {
                    spacing: Theme.spaceS
                    Rectangle {
                        width: 42
                        height: 42
                        radius: Theme.radiusM
                        gradient: Gradient {
                            GradientStop { position: 0; color: MeetingStyle.pillFrom }
                            GradientStop { position: 1; color: MeetingStyle.pillTo }
                        }
                        Icon { anchors.centerIn: parent; name: pill.isVideo ? "videocam" : "groups"; color: MeetingStyle.overviewText }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: content.width - 42 - Theme.spaceS
                        Label {
                            objectName: "meetingPillTitle"
                            width: parent.width
                            text: pill.title
                            weight: Font.DemiBold
                            color: MeetingStyle.overviewText
                            maximumLineCount: 1
                        }
                        Label {
                            text: pill.isHost ? Texts.pick("主持中", "主持中", "Hosting") : Texts.pick("会议中", "會議中", "In Meeting")
                            size: Theme.fontSmall
                            color: MeetingStyle.overviewDim
                        }
                    }
                }
                Row {
                    spacing: Theme.spaceS
                    MeetingPill {
                        color: MeetingStyle.chip
                        icon: pill.isVideo ? "videocam" : "mic"
                        text: pill.isVideo ? Texts.get("meeting_video") : Texts.pick("语音", "語音", "Audio")
                    }
                    MeetingPill { color: MeetingStyle.chip; icon: "group"; text: pill.countText }
                }
                Row {
                    spacing: Theme.spaceS
                    TextButton {
                        objectName: "meetingPillOpen"
                        width: (content.width - Theme.spaceS) / 2
                        height: 34
                        color: MeetingStyle.chip
                        iconName: "open_in_full"
                        text: Texts.get("discover_open")
                        textColor: MeetingStyle.overviewText
                        size: Theme.fontSmall
                        onClicked: pill.open()
                    }
                    TextButton {
                        objectName: "meetingPillLeave"
                        width: (content.width - Theme.spaceS) / 2
                        height: 34
                        color: MeetingStyle.pillLeave
                        iconName: "call_end"
                        text: pill.isHost ? Texts.get("end_meeting_short") : Texts.get("leave_meeting_short")
                        textColor: MeetingStyle.overviewText
                        size: Theme.fontSmall
                        onClicked: pill.leaveOrEnd()
                    }
                }
            }
        }
    }
}
