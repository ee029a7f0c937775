import QtQuick
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.PeoplePicker
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Creates a group with everything on one screen.
DraggableSheet {
    id: sheet

    CreateGroupState { id: draft }

    PageBar {
        id: bar
        width: sheet.width
        color: "transparent"
        showBack: false
        title: Texts.get("create_group")
        actions: [CreateButton { draft: draft }, Item { width: 10; height: 1 }]

        TextButton {
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.get("cancel")
            textColor: Theme.secondaryText
            onClicked: Nav.close()
        }
    }
    // The form scrolls by itself when the sheet is so low that it would leave the list no room.
    ScrollColumn {
        id: form
        y: bar.height
        width: sheet.width
        height: Math.min(implicitHeight, parent.height - y - 130)

        DraftHeading { draft: draft; avatarSize: 60; hint: Texts.get("group_name"); field.focus: true }
        ApprovalSwitch { group: draft }
        Divider { width: parent.width; color: Theme.hover }
        Item {
            width: parent.width
            height: 46

            SearchField {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: Theme.spaceXl; rightMargin: Theme.spaceXl }
                placeholderText: Texts.pick("搜索好友", "搜尋好友", "Search Friends")
                onTextEdited: draft.search(text)
            }
        }
        Item {
            width: parent.width
            height: Math.max(38, policy.height + 8)

            Label {
                id: policy
                anchors { left: parent.left; leftMargin: Theme.spaceXl; right: refresh.left; verticalCenter: parent.verticalCenter }
                text: draft.friendsOnly
                    ? Texts.pick("后台已开启“非好友不可拉群”，这里只显示好友联系人", "後台已開啟「非好友不可拉群」，這裡只顯示好友聯絡人",
                                 "The admin has enabled \"Friends only for group invites\", so only friends are shown here")
                    : Texts.pick("按昵称、备注或用户名搜索好友并邀请入群", "按暱稱、備註或用戶名搜尋好友並邀請入群",
                                 "Search friends by nickname, remark, or username and invite them to the group")
                size: Theme.fontSmall
                color: Theme.secondaryText
                wrapMode: Text.Wrap
            }
            TextButton {
                id: refresh
                anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                visible: !draft.loadingContacts
                text: Texts.pick("刷新好友", "重新整理好友", "Refresh Friends")
                size: Theme.fontNote
                onClicked: draft.reloadContacts()
            }
        }
        // Its room is kept while nobody is chosen, so that the first choice moves no row under the pointer.
        Item {
            width: parent.width
            height: chosen.implicitHeight + 1

            ChosenPeople { id: chosen; width: parent.width; visible: draft.picker.chosen.count > 0; picker: draft.picker }
            Divider { anchors.bottom: parent.bottom; width: parent.width; visible: chosen.visible; color: Theme.hover }
        }
        Row {
            x: 16
            spacing: Theme.spaceMl

            Label { height: 32; text: Texts.get("select_members"); weight: Font.DemiBold; color: Theme.accentText }
            Label {
                height: 32
                visible: draft.picker.selectedCount > 0
                text: `${Texts.get("selected_count")} ${draft.picker.selectedCount}`
                size: Theme.fontNote
                color: Theme.secondaryText
            }
        }
    }
    PeopleList {
        id: people
        anchors { fill: parent; topMargin: form.y + form.height }
        visible: !draft.loadingContacts
        picker: draft.picker
        marks: PeopleList.Trailing
        avatarSize: 44
        onlineText: Texts.get("online")
        offlineText: Texts.get("recently_online")
        footer: Item { height: 100 }
    }
    LoadingState { anchors.fill: people; visible: draft.loadingContacts }
    SocialEmptyState {
        anchors.fill: people
        visible: !draft.loadingContacts && people.count === 0
        icon: "group"
        title: draft.searching ? Texts.pick("未找到匹配的好友", "找不到符合的好友", "No matching friends found")
                               : Texts.pick("暂无可邀请的好友成员", "暫無可邀請的好友成員", "No friends available to invite")
        message: draft.friendsOnly
            ? Texts.pick("当前后台限制为仅可邀请好友入群，请先添加好友后再创建群聊", "目前後台限制為僅可邀請好友入群，請先新增好友後再建立群聊",
                         "The current admin policy only allows inviting friends to groups. Add friends first before creating the group")
            : Texts.pick("请先添加好友，或下拉刷新联系人列表后重试", "請先新增好友，或下拉重新整理聯絡人列表後再試",
                         "Add friends first, or pull down to refresh the contact list and try again")
    }
}
