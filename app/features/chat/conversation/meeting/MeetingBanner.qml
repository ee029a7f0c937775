import QtQuick
import Jorvex.Conversation
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The group's meeting in progress, and the way into it.
Rectangle {
    id: banner

    required property GroupMeeting meeting
    readonly property color green: ConversationStyle.meetingGreen

    objectName: "meetingBanner"
    implicitHeight: 50
    color: ConversationStyle.meetingBanner

    Rectangle {
        x: 11
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        radius: Theme.radiusM
        color: Theme.fade(banner.green, 0.15)

        Icon { anchors.centerIn: parent; name: "videocam"; size: Theme.fontSubtitle; color: banner.green }
    }
    Column {
        anchors { left: parent.left; leftMargin: 47; right: join.left; rightMargin: Theme.spaceM; verticalCenter: parent.verticalCenter }

        Label { width: parent.width; text: banner.meeting.title; size: Theme.fontNote; weight: Font.DemiBold; maximumLineCount: 1 }
        Label {
            width: parent.width
            text: banner.meeting.hostLine
            size: Theme.fontSmall
            color: Theme.fade(Theme.text, 0.65)
            maximumLineCount: 1
        }
    }
    TextButton {
        id: join

        anchors { right: parent.right; rightMargin: Theme.spaceL; verticalCenter: parent.verticalCenter }
        verticalPadding: 5
        radius: height / 2
        color: Theme.fade(banner.green, 0.18)
        iconName: "login"
        iconSize: Theme.fontSubtitle
        size: Theme.fontNote
        text: Texts.pick("进入", "進入", "Join")
        onClicked: banner.meeting.join()
    }
    Divider { anchors.bottom: parent.bottom; width: parent.width; color: ConversationStyle.meetingDivider }
}
