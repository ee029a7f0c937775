import QtQuick
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.PeoplePicker
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Creates a group in two steps: its members, then its details.
PageScaffold {
    id: page

    property bool showsDetails: false

    title: Texts.get("create_group_chat")
    color: Theme.surface
    Nav.interceptsBack: showsDetails || draft.creating
    Nav.onBackRequested: if (!draft.creating) showsDetails = false
    actions: [
        FilledButton {
            visible: !page.showsDetails
            horizontalPadding: Theme.spaceXl
            verticalPadding: Theme.spaceS
            radius: Theme.radiusM
            text: Texts.get("confirm")
            enabled: draft.picker.selectedCount > 0
            onClicked: {
                page.showsDetails = true;
                heading.field.forceActiveFocus();
            }
        },
        CreateButton { visible: page.showsDetails; draft: draft }
    ]

    CreateGroupState { id: draft; pageMode: true }

    Item {
        id: members
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 720)
        height: parent.height
        visible: !page.showsDetails

        SearchField {
            anchors { left: parent.left; right: refresh.left; top: parent.top; margins: Theme.spaceL; leftMargin: Theme.spaceXl; rightMargin: Theme.spaceS }
            focus: true
            onTextEdited: draft.search(text)
        }
        IconButton {
            id: refresh
            anchors { right: parent.right; top: parent.top; margins: 11 }
            enabled: !draft.loadingContacts
            iconName: "refresh"
            tip: Texts.get("refresh")
            onClicked: draft.reloadContacts()
        }
        PeopleList {
            id: people
            anchors { fill: parent; topMargin: 54 }
            visible: !draft.loadingContacts
            picker: draft.picker
            marks: PeopleList.Leading
            avatarSize: 40
        }
        LoadingState { anchors.fill: people; visible: draft.loadingContacts }
        CenteredLabel {
            y: people.y + 24
            visible: !draft.loadingContacts && people.count === 0
            text: draft.searching ? Texts.pick("未找到匹配的好友", "找不到符合的好友", "No matching friends")
                                  : Texts.pick("请先添加好友后再创建群聊", "請先新增好友再建立群聊", "Add a friend before creating a group")
            color: Theme.secondaryText
        }
    }
    ScrollColumn {
        anchors.fill: parent
        visible: page.showsDetails
        maxContentWidth: members.width
        verticalPadding: Theme.spaceM

        DraftHeading { id: heading; draft: draft; hint: Texts.get("group_name"); field.onAccepted: draft.create() }
        ApprovalSwitch { group: draft }
        PreferenceRow {
            title: Texts.get("select_members")
            subtitle: TextTools.first(draft.picker.chosenNames.join("、"), 120)
            onClicked: Nav.back()
        }
    }
}
