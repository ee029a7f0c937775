import QtQuick
import Jorvex.Conversation
import Jorvex.Theme
import Jorvex.Views

// In the composer's place: the join button, the wait for approval, or the reason for a mute.
Rectangle {
    id: view

    required property JoinBarState bar
    readonly property bool muted: !bar.canJoin && !bar.waiting
    readonly property color ink: bar.canJoin ? Theme.accentText
        : bar.waiting ? ConversationStyle.joinWaiting : ConversationStyle.joinUnavailable

    objectName: "joinBar"
    implicitHeight: 60
    color: ConversationStyle.joinBar

    Pressable {
        anchors { fill: parent; margins: Theme.spaceM }
        enabled: view.bar.canJoin
        radius: view.muted ? 20 : 10
        color: view.muted ? Theme.sheet : "transparent"
        text: view.bar.text
        Accessible.role: view.bar.canJoin ? Accessible.Button : Accessible.StaticText
        Accessible.ignored: !visible
        onClicked: view.bar.join()

        Row {
            anchors.centerIn: parent
            spacing: Theme.spaceM

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: view.bar.canJoin ? "add_circle_outline" : view.bar.waiting ? "hourglass_empty" : "volume_off"
                size: view.muted ? Theme.fontTitle : Theme.fontHeadline
                color: view.ink
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, view.width - 78)
                text: view.bar.text
                size: view.muted ? Theme.fontBodyLarge : Theme.fontSubtitleLarge
                weight: view.muted ? Font.Normal : Font.Medium
                color: view.ink
            }
        }
    }
    Divider { width: parent.width }
}
