import QtQuick
import Jorvex.Call
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The ringing page of one incoming call: who calls, Decline and Answer. It goes by itself once the call no
// longer rings here, and gives way to the call page when the answer succeeds.
Rectangle {
    id: page

    readonly property bool compact: height < 620
    // By which a reader is told of the page as it takes the focus: who calls, and how.
    readonly property string title: TextTools.spoken([ringing.peerName, ringing.statusText], Texts.language)

    objectName: "incomingCallPage"
    color: CallStyle.stage
    Nav.interceptsBack: true
    Nav.onBackRequested: ringing.decline()

    IncomingCallPageState { id: ringing }

    // The page fills the window over a clear barrier that would take a click on its background for a back
    // request, and so for a decline: only the two buttons answer it.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 560
        verticalPadding: page.compact ? 40 : Math.max(72, page.height * 0.16)

        Column {
            width: parent.width
            spacing: page.compact ? Theme.spaceL : Theme.spaceXl

            AvatarView {
                anchors.horizontalCenter: parent.horizontalCenter
                name: ringing.peerName
                avatar: ringing.peerAvatar
                colorSeed: ringing.peerId
                size: 95
                scale: pulse.value
            }
            Label {
                objectName: "incomingCallName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: ringing.peerName
                color: CallStyle.text
                size: Theme.fontTitleLarge
                weight: Font.Medium
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
            Label {
                objectName: "incomingCallStatus"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: ringing.statusText
                color: CallStyle.dimText
            }
            Item { width: 1; height: page.compact ? Theme.spaceXl : Math.max(48, page.height * 0.2) }
            Spinner {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: ringing.actionInProgress
                color: CallStyle.text
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !ringing.actionInProgress
                spacing: 30

                CallStageAction {
                    objectName: "incomingCallDecline"
                    text: Texts.get("decline")
                    onClicked: ringing.decline()
                }
                CallStageAction {
                    objectName: "incomingCallAnswer"
                    primary: true
                    text: Texts.get("answer")
                    onClicked: ringing.accept()
                }
            }
        }
    }
    QtObject {
        id: pulse
        property real value: 1
        property SequentialAnimation animation: SequentialAnimation {
            running: page.visible
            loops: Animation.Infinite
            NumberAnimation { target: pulse; property: "value"; from: 0.98; to: 1.045; duration: 1550; easing.type: Easing.InOutCubic }
            NumberAnimation { target: pulse; property: "value"; from: 1.045; to: 0.98; duration: 1550; easing.type: Easing.InOutCubic }
        }
    }
}
