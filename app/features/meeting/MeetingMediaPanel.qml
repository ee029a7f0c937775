import QtQuick
import QtQuick.Window
import Jorvex.I18n
import Jorvex.Meeting
import Jorvex.Theme
import Jorvex.Views

// The meeting's audio and video while it runs: the connection, why media does not run yet, the host's
// restrictions on the user and the paged pictures of those in the room. The own microphone and camera are
// MeetingControls, which the page keeps in view.
Rectangle {
    id: panel

    required property var meeting
    /// What the own controls, under the page's body, work on.
    readonly property alias media: media
    readonly property bool narrow: Window.width < 720
    readonly property int inset: narrow ? Theme.spaceL : 14

    visible: media.shown
    implicitHeight: media.shown ? column.implicitHeight + 2 * inset : 0
    radius: Theme.radiusL
    color: Theme.card

    MeetingMediaPanelState {
        id: media
        meeting: panel.meeting
        windowWidth: panel.Window.width
        gridWidth: column.width
    }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: panel.inset }
        spacing: Theme.spaceM

        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, link.implicitHeight)
            Row {
                id: heading
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceS
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "equalizer"
                    size: Theme.fontTitle
                    color: Theme.accentText
                }
                Label {
                    objectName: "meetingMediaHeader"
                    anchors.verticalCenter: parent.verticalCenter
                    text: media.header
                    size: Theme.fontSubtitle
                    weight: Font.DemiBold
                }
            }
            MeetingPill {
                id: link
                objectName: "meetingMediaConnection"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                color: media.connection === "connected" ? MeetingStyle.linked : MeetingStyle.unlinked
                textColor: Theme.onFill
                icon: media.connection === "connected" ? "link" : media.connection === "connecting" ? "sync" : "link_off"
                text: media.connectionText
            }
        }
        Label {
            objectName: "meetingMediaHint"
            width: parent.width
            visible: text !== ""
            text: media.hint
            size: panel.narrow ? Theme.fontSmall : Theme.fontNote
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
        MeetingNotice {
            objectName: "meetingMediaStatus"
            width: parent.width
            text: media.notice
            color: MeetingStyle.noticeFill
            textColor: MeetingStyle.noticeText
        }
        MeetingNotice {
            objectName: "meetingRestriction"
            width: parent.width
            text: media.restriction
            color: MeetingStyle.restrictedFill
            textColor: MeetingStyle.restrictedText
        }
        MeetingNotice {
            objectName: "meetingUnreceived"
            width: parent.width
            text: media.unreceived
            color: MeetingStyle.noticeFill
            textColor: MeetingStyle.noticeText
        }
        MeetingNotice {
            objectName: "meetingDeviceProblem"
            width: parent.width
            text: media.deviceProblem
            color: MeetingStyle.noticeFill
            textColor: MeetingStyle.noticeText
        }
        MeetingVideoGrid {
            width: parent.width
            visible: media.joined && media.videoMeeting
            media: media
        }
    }
}
