import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The meeting at a glance: its title (with Rename for the host), its kind, and chips for its status, members,
// media connection, remote users and end reason.
Rectangle {
    id: overview

    required property var meeting

    implicitHeight: column.implicitHeight + 2 * Theme.spaceL
    radius: Theme.radiusL
    color: MeetingStyle.overview

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.spaceL }
        spacing: Theme.spaceM

        Item {
            width: parent.width
            height: Math.max(titleRow.implicitHeight, rename.implicitHeight)

            Row {
                id: titleRow
                anchors { left: parent.left; right: rename.left; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                spacing: Theme.spaceS
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "groups"; color: MeetingStyle.overviewText }
                Label {
                    objectName: "meetingCardTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, titleRow.width - 40)
                    text: overview.meeting.cardTitle
                    size: Theme.fontSubtitle
                    weight: Font.DemiBold
                    color: MeetingStyle.overviewText
                    maximumLineCount: 1
                }
            }
            TextButton {
                id: rename
                objectName: "meetingRename"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                visible: overview.meeting.isHost
                enabled: !overview.meeting.actionBusy
                iconName: "edit"
                text: Texts.pick("改名", "改名", "Rename")
                textColor: MeetingStyle.overviewText
                onClicked: overview.meeting.rename()
            }
        }
        MeetingPill {
            color: MeetingStyle.chip
            icon: overview.meeting.isVideo ? "videocam" : "mic"
            text: overview.meeting.isVideo ? Texts.get("meeting_video") : Texts.get("voice")
        }
        Flow {
            width: parent.width
            spacing: Theme.spaceS

            Repeater {
                model: [
                    { key: "meetingChipStatus", label: Texts.pick("状态", "狀態", "Status"), value: overview.meeting.statusText },
                    { key: "meetingChipMembers", label: Texts.get("members"),
                      value: overview.meeting.participantCount + "/" + overview.meeting.maxParticipants },
                    { key: "meetingChipRtc", label: "RTC", value: overview.meeting.mediaStateText },
                    { key: "meetingChipRemote", label: Texts.pick("远端", "遠端", "Remote"),
                      value: overview.meeting.remoteCount > 0 ? String(overview.meeting.remoteCount) : "" },
                    { key: "meetingChipReason", label: Texts.pick("原因", "原因", "Reason"), value: overview.meeting.endReason }
                ]
                delegate: Rectangle {
                    required property var modelData
                    visible: modelData.value !== ""
                    width: Math.min(chip.implicitWidth + 2 * Theme.spaceM, 220)
                    height: chip.implicitHeight + Theme.spaceS
                    radius: Theme.radiusS
                    color: MeetingStyle.chip

                    Label {
                        id: chip
                        objectName: parent.modelData.key
                        anchors { verticalCenter: parent.verticalCenter; left: parent.left; right: parent.right; margins: Theme.spaceM }
                        text: parent.modelData.label + "：" + parent.modelData.value
                        size: Theme.fontSmall
                        color: MeetingStyle.overviewDim
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
