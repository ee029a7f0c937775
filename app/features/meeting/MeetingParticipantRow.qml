import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// One participant: picture, name, role and where they stand.
Item {
    id: row

    required property var participant

    implicitHeight: 56

    AvatarView {
        id: avatar
        anchors.verticalCenter: parent.verticalCenter
        name: row.participant.name
        avatar: row.participant.avatar
        colorSeed: row.participant.userId
        size: 40
    }
    Column {
        anchors { left: avatar.right; leftMargin: Theme.spaceM; right: marks.left; rightMargin: Theme.spaceS }
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Label {
            width: parent.width
            text: row.participant.name + (row.participant.self ? Texts.pick("（我）", "（我）", " (me)") : "")
            maximumLineCount: 1
        }
        Label {
            width: parent.width
            text: (row.participant.host ? Texts.pick("主持人 · ", "主持人 · ", "Host · ") : "")
                  + (row.participant.status === "joined" ? Texts.pick("会议中", "會議中", "In the meeting")
                     : row.participant.status === "left" ? Texts.pick("已离开", "已離開", "Left")
                     : row.participant.status === "kicked" ? Texts.pick("已移出", "已移出", "Removed")
                     : Texts.pick("已邀请", "已邀請", "Invited"))
            size: Theme.fontSmall
            color: Theme.secondaryText
            maximumLineCount: 1
        }
    }
    Row {
        id: marks
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: Theme.spaceXs
        Icon { visible: row.participant.mutedAudio; name: "mic_off"; color: Theme.secondaryText }
        Icon { visible: row.participant.mutedVideo; name: "videocam_off"; color: Theme.secondaryText }
    }
}
