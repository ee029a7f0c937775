import QtQuick
import Jorvex.I18n
import Jorvex.Meeting
import Jorvex.PeoplePicker
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Picks group members who are not in the meeting yet, to invite them.
DraggableSheet {
    id: sheet

    property var candidates

    MeetingInviteSheetState { id: inviting }

    Column {
        id: heading
        width: sheet.width
        topPadding: Theme.spaceL
        spacing: Theme.spaceXs

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.pick("邀请群成员", "邀請群成員", "Invite Group Members")
            size: Theme.fontSubtitle
            weight: Font.DemiBold
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.pick("从群成员里选择需要加入的人", "從群成員中選擇需要加入的人", "Choose members from the group to invite")
            size: Theme.fontSmall
            color: Theme.secondaryText
        }
        SearchField {
            objectName: "meetingInviteSearch"
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            placeholderText: Texts.pick("搜索昵称 / 用户名", "搜尋暱稱 / 用戶名", "Search nickname / username")
            onTextEdited: inviting.search(text)
        }
        Row {
            x: Theme.spaceXl
            spacing: Theme.spaceS
            Label {
                objectName: "meetingInviteAvailable"
                text: Texts.pick("可选 %1 人", "可選 %1 人", "%1 available").arg(inviting.candidateCount)
                size: Theme.fontSmall
                color: Theme.secondaryText
            }
            Label {
                text: Texts.pick("已选 %1 人", "已選 %1 人", "%1 selected").arg(inviting.picker.selectedCount)
                size: Theme.fontSmall
                color: Theme.accentText
            }
        }
    }
    PeopleList {
        id: people
        anchors { left: parent.left; right: parent.right; top: heading.bottom; bottom: buttons.top; topMargin: Theme.spaceS }
        picker: inviting.picker
        marks: PeopleList.Trailing
        avatarSize: 34
    }
    Label {
        anchors.centerIn: people
        visible: inviting.matchCount === 0
        text: Texts.pick("未找到可邀请成员", "找不到可邀請成員", "No members available to invite")
        color: Theme.secondaryText
    }
    Row {
        id: buttons
        anchors { bottom: parent.bottom; bottomMargin: Theme.spaceL; horizontalCenter: parent.horizontalCenter }
        spacing: Theme.spaceM
        readonly property real buttonWidth: (sheet.width - 2 * Theme.spaceXl - 2 * spacing) / 3

        OutlinedButton {
            width: buttons.buttonWidth
            text: Texts.get("cancel")
            onClicked: Nav.close()
        }
        OutlinedButton {
            objectName: "meetingInviteSkip"
            width: buttons.buttonWidth
            text: Texts.get("skip")
            onClicked: inviting.skip()
        }
        FilledButton {
            objectName: "meetingInviteSend"
            width: buttons.buttonWidth
            text: Texts.pick("邀请(%1)", "邀請(%1)", "Invite (%1)").arg(inviting.picker.selectedCount)
            onClicked: inviting.invite()
        }
    }
}
