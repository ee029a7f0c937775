import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// One group's information: the members' strip, what the group is, the viewer's own settings, what it has
// shared, and leaving or joining.
Rectangle {
    id: page

    property string groupId
    property string name
    property string avatar
    property bool embedded: false
    property bool membersOnly: false
    property string memberAction

    component SwitchCell: ProfileCell {
        id: cell

        property bool selected

        leads: false
        opacity: enabled ? 1 : Theme.disabledOpacity
        accessibleCheckable: true
        Accessible.ignored: !visible
        accessibleChecked: selected
        trailing: SwitchFace { selected: cell.selected }
    }

    color: ProfileStyle.page

    GroupProfilePageState { id: group }

    PageBar {
        id: bar

        width: parent.width
        color: page.embedded ? ProfileStyle.section : ProfileStyle.page
        title: group.title
        showBack: false
        z: 1

        IconButton {
            objectName: "groupProfileBack"
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            iconName: page.embedded && !page.membersOnly ? "close" : "arrow_back_ios_new"
            iconSize: Theme.fontHeadline
            iconColor: ProfileStyle.ink
            tip: page.embedded && !page.membersOnly ? Texts.get("close") : Texts.get("back")
            onClicked: group.back()
        }
    }
    Loader {
        anchors { top: parent.top; bottom: parent.bottom; topMargin: bar.height; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width, 560)
        active: page.membersOnly && group.members !== null
        sourceComponent: GroupMemberListView { room: group }
    }
    ScrollColumn {
        anchors { fill: parent; topMargin: bar.height }
        visible: !page.membersOnly
        maxContentWidth: 560
        spacing: 8

        // The members.
        Rectangle {
            width: parent.width
            implicitHeight: members.implicitHeight
            color: ProfileStyle.section

            Column {
                id: members
                width: parent.width

                ConversationPeopleStrip {
                    id: strip
                    visible: group.strip.length > 0

                    Repeater {
                        model: group.strip
                        delegate: ConversationPersonTile {
                            required property var modelData

                            name: modelData.name
                            enabled: group.memberProfilesOpen
                            picture: AvatarView {
                                size: 50
                                cornerRadius: 4
                                name: modelData.name
                                avatar: modelData.avatar
                                colorSeed: modelData.id
                            }
                            onClicked: group.openMember(modelData.id, modelData.name)
                        }
                    }
                    ConversationPersonTile {
                        objectName: "addMembersTile"
                        visible: group.canAddMembers
                        name: Texts.get("add")
                        picture: Icon { anchors.centerIn: parent; name: "add_circle_outline"; size: 46; color: ProfileStyle.secondary }
                        onClicked: group.addMembers()
                    }
                    ConversationPersonTile {
                        objectName: "removeMembersTile"
                        visible: group.known && group.role >= 2
                        name: Texts.get("remove")
                        picture: Icon { anchors.centerIn: parent; name: "remove_circle_outline"; size: 46; color: ProfileStyle.secondary }
                        onClicked: group.openRemoving()
                    }
                }
                Pressable {
                    objectName: "seeAllMembers"
                    width: parent.width
                    implicitHeight: 50
                    text: allMembers.text
                    onClicked: group.openAllMembers()

                    Label {
                        id: allMembers
                        anchors.centerIn: parent
                        text: Texts.pick("查看全部成员", "查看全部成員", "See all members") + (group.known ? ` (${group.memberCount})` : "")
                        size: Theme.fontBody
                        color: ProfileStyle.secondary
                    }
                }
            }
        }

        // What the group is.
        Rectangle {
            width: parent.width
            implicitHeight: info.implicitHeight
            color: ProfileStyle.section

            Column {
                id: info
                width: parent.width

                ProfileCell {
                    objectName: "groupName"
                    leads: group.role >= 2
                    onClicked: group.edit("name")
                    title: Texts.get("group_name_label")
                    value: group.name
                }
                ProfileCell {
                    objectName: "groupPhoto"
                    leads: group.role >= 2
                    onClicked: group.edit("avatar")
                    title: Texts.get("group_photo")
                    trailing: AvatarView { size: 32; cornerRadius: 4; name: group.name; avatar: group.avatar; colorSeed: page.groupId }
                }
                ProfileCell {
                    leads: group.role >= 2
                    title: Texts.pick("群简介", "群簡介", "Description")
                    value: group.description
                    onClicked: group.edit("description")
                }
                ProfileCell {
                    objectName: "groupAnnouncements"
                    title: Texts.get("announcements")
                    value: group.announcementPreview
                    onClicked: group.openAnnouncements()
                }
                ProfileCell {
                    objectName: "groupManagement"
                    visible: group.role >= 2
                    title: Texts.get("group_management")
                    onClicked: group.edit()
                }
                ProfileCell {
                    objectName: "groupOwner"
                    visible: group.ownerName !== ""
                    leads: group.memberProfilesOpen
                    title: Texts.get("group_owner")
                    value: group.ownerName
                    onClicked: group.openMember(group.ownerId, group.ownerName)
                }
                ProfileCell {
                    objectName: "groupQrCode"
                    visible: group.hasQrCode
                    title: Texts.pick("群二维码", "群二維碼", "Group QR Code")
                    trailing: Icon { name: "qr_code_2"; size: 23; color: ProfileStyle.secondary }
                    onClicked: group.showQrCode()
                }
                ProfileCell {
                    visible: group.publicId !== ""
                    leads: false
                    title: Texts.get("group_id_label")
                    value: group.publicId
                    onClicked: group.copyPublicId()
                }
                ProfileCell {
                    visible: group.role >= 1
                    objectName: "groupNickname"
                    onClicked: group.editNickname()
                    title: Texts.get("my_group_nickname")
                    value: group.myNickname !== "" ? group.myNickname : Texts.pick("使用个人昵称", "使用個人暱稱", "Use profile name")
                }
                SwitchCell {
                    objectName: "groupMemberNames"
                    visible: group.role >= 1
                    title: Texts.pick("显示群成员昵称", "顯示群成員暱稱", "Show member names")
                    selected: group.own?.showsMemberNames ?? true
                    onClicked: group.own.toggleMemberNames()
                }
                SwitchCell {
                    objectName: "groupPin"
                    title: Texts.get("pin_chat")
                    enabled: group.hasInboxRow
                    selected: group.pinned
                    onClicked: group.togglePin()
                }
                SwitchCell {
                    objectName: "groupMute"
                    title: Texts.get("mute_notifications")
                    enabled: group.hasInboxRow
                    selected: group.muted
                    onClicked: group.toggleMute()
                }
                ProfileCell {
                    objectName: "groupBackground"
                    visible: group.role >= 1
                    title: Texts.pick("设置当前聊天背景", "設定目前聊天背景", "Chat background")
                    onClicked: group.own.chooseBackground()
                }
                ProfileCell {
                    objectName: "groupClearHistory"
                    visible: group.role >= 1
                    title: Texts.pick("清除聊天记录", "清除聊天記錄", "Clear chat history")
                    onClicked: group.clearHistory()
                }
                ProfileCell {
                    visible: group.role >= 1
                    title: Texts.pick("投诉", "投訴", "Report group")
                    onClicked: group.report()
                }
                ProfileCell {
                    objectName: "groupSearch"
                    divided: false
                    title: Texts.get("search")
                    onClicked: group.searchMessages()
                }
            }
        }

        Label {
            leftPadding: 15
            topPadding: 4
            text: Texts.pick("共享内容", "共享內容", "Shared Content")
            size: Theme.fontBody
            color: ProfileStyle.secondary
        }
        SharedContentSection { width: parent.width; chatId: page.groupId }

        // Leaving or joining.
        Pressable {
            objectName: "groupBottomAction"
            width: parent.width
            visible: group.bottomAction !== ""
            implicitHeight: 52
            color: ProfileStyle.section
            text: bottomLabel.text
            onClicked: group.bottomAction === "leave" ? group.leave() : group.join()

            Label {
                id: bottomLabel
                anchors.centerIn: parent
                text: group.bottomAction === "leave" ? Texts.get("leave_group") : Texts.get("join_group")
                weight: Font.DemiBold
                color: group.bottomAction === "leave" ? Theme.danger : Theme.accent
            }
        }
        Item { width: 1; height: 24 }
    }
}
