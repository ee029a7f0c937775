import QtQuick
import Jorvex.I18n
import Jorvex.Meeting
import Jorvex.People
import Jorvex.Router
import Jorvex.Rtc
import Jorvex.Theme
import Jorvex.Views

// One group meeting: where it stands, the pictures of those in the room, who takes part, and the user's
// join, microphone, camera, leave and, for the host, end.
PageScaffold {
    id: page

    objectName: "meetingPage"
    title: meeting.title
    color: Theme.background
    Nav.interceptsBack: true
    Nav.onBackRequested: meeting.back()
    actions: IconButton {
        objectName: "meetingRefresh"
        iconName: "refresh"
        tip: Texts.get("refresh")
        onClicked: meeting.reload()
    }

    MeetingPageState { id: meeting }

    LoadingState { anchors.fill: parent; visible: meeting.loading && !meeting.loaded }
    ErrorState {
        anchors.fill: parent
        visible: !meeting.loaded && meeting.loadError !== ""
        message: meeting.loadError
        onRetry: meeting.reload()
    }

    Item {
        anchors.fill: parent
        visible: meeting.loaded

        ScrollColumn {
            id: body
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: controls.top }
            horizontalPadding: Theme.spaceL
            verticalPadding: Theme.spaceL
            spacing: Theme.spaceL
            maxContentWidth: 960

            MeetingSummary { width: parent.width; meeting: meeting }

            MeetingStage {
                width: parent.width
                visible: meeting.joined && meeting.mediaConnected
                meeting: meeting
            }

            Label {
                text: Texts.pick("参会成员", "與會成員", "Participants")
                size: Theme.fontSubtitle
                weight: Font.DemiBold
            }
            Repeater {
                model: meeting.participants
                delegate: MeetingParticipantRow {
                    required property var modelData
                    width: body.width - 2 * Theme.spaceL
                    participant: modelData
                }
            }
        }

        MeetingControls {
            id: controls
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            meeting: meeting
        }
    }
}
