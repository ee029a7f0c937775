import QtQuick
import Jorvex.I18n
import Jorvex.PeoplePicker
import Jorvex.Profile
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Picks contacts who are not in the group yet and adds them in one request.
DraggableSheet {
    id: sheet

    property string chatId

    AddMembersSheetState { id: adding }

    PageBar {
        id: bar
        width: sheet.width
        color: "transparent"
        showBack: false
        title: Texts.get("add_members")
        actions: [
            TextButton {
                objectName: "addMembersConfirm"
                busy: adding.adding
                enabled: adding.picker.selectedCount > 0
                text: adding.picker.selectedCount === 0 ? Texts.get("add")
                                                        : Texts.pick("添加(%1)", "新增(%1)", "Add (%1)").arg(adding.picker.selectedCount)
                textColor: adding.picker.selectedCount > 0 ? Theme.accentText : Theme.secondaryText
                onClicked: adding.add()
            },
            Item { width: 10; height: 1 }
        ]

        TextButton {
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.get("cancel")
            textColor: Theme.secondaryText
            onClicked: Nav.close()
        }
    }
    Item {
        id: searchRow
        y: bar.height
        width: sheet.width
        height: 46

        SearchField {
            objectName: "addMembersSearch"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Theme.spaceXl; rightMargin: Theme.spaceXl }
            placeholderText: Texts.get("search_contacts")
            onTextEdited: adding.search(text)
        }
    }
    PeopleList {
        id: people
        anchors { fill: parent; topMargin: searchRow.y + searchRow.height }
        visible: !adding.loadingContacts
        enabled: !adding.adding
        picker: adding.picker
        marks: PeopleList.Trailing
        avatarSize: 44
        footer: Item { height: 40 }
    }
    LoadingState { anchors.fill: people; visible: adding.loadingContacts }
    SocialEmptyState {
        anchors.fill: people
        visible: !adding.loadingContacts && people.count === 0
        icon: "person_off"
        title: adding.searching ? Texts.get("no_contacts_found")
                                : Texts.pick("没有可添加的联系人", "沒有可新增的聯絡人", "No contacts available to add")
    }
}
