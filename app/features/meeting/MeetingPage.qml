import QtQuick
import Jorvex.I18n
import Jorvex.Meeting
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// One group meeting: the overview, the actions, the media panel with the pictures and the own controls, and
// the participants; side by side from 1080 pixels on.
PageScaffold {
    id: page

    readonly property bool wide: width >= 1080

    objectName: "meetingPage"
    title: meeting.title
    color: Theme.background
    Nav.interceptsBack: true
    Nav.onBackRequested: meeting.back()
    actions: Row {
        spacing: Theme.spaceXs
        MeetingPill {
            objectName: "meetingStatusPill"
            anchors.verticalCenter: parent.verticalCenter
            visible: meeting.statusText !== ""
            color: MeetingStyle.statusFill
            textColor: MeetingStyle.statusText
            icon: "info"
            text: meeting.statusText
        }
        IconButton {
            objectName: "meetingMinimize"
            anchors.verticalCenter: parent.verticalCenter
            visible: meeting.joined
            iconName: "picture_in_picture_alt"
            tip: Texts.pick("最小化", "最小化", "Minimise")
            onClicked: meeting.minimize()
        }
        IconButton {
            objectName: "meetingRefresh"
            anchors.verticalCenter: parent.verticalCenter
            enabled: !meeting.loading
            iconName: "refresh"
            tip: Texts.get("refresh")
            onClicked: meeting.reload()
        }
    }

    MeetingPageState { id: meeting }

    LoadingState { anchors.fill: parent; visible: meeting.loading }
    ErrorState {
        anchors.fill: parent
        visible: !meeting.loading && meeting.loadError !== ""
        message: meeting.loadError
        onRetry: meeting.reload()
    }
    Label {
        anchors.centerIn: parent
        visible: !meeting.loading && meeting.loadError === "" && !meeting.loaded
        text: Texts.pick("会议不存在", "會議不存在", "Meeting not found")
        color: Theme.secondaryText
    }

    ScrollColumn {
        id: body
        objectName: "meetingBody"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: controls.top }
        visible: !meeting.loading && meeting.loadError === "" && meeting.loaded
        horizontalPadding: page.wide ? 24 : 8
        verticalPadding: Theme.spaceL
        spacing: Theme.spaceM
        maxContentWidth: page.wide ? 1340 : 860

        MeetingOverview { width: parent.width; meeting: meeting }
        MeetingActionBar { width: parent.width; meeting: meeting }
        Grid {
            width: parent.width
            columns: page.wide ? 2 : 1
            spacing: Theme.spaceM

            MeetingMediaPanel {
                id: mediaPanel
                width: page.wide ? (parent.width - parent.spacing) * 5 / 9 : parent.width
                meeting: meeting
            }
            MeetingParticipants {
                width: page.wide ? (parent.width - parent.spacing) * 4 / 9 : parent.width
                meeting: meeting
            }
        }
    }
    MeetingControls {
        id: controls
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: implicitHeight
        media: mediaPanel.media
    }
}
