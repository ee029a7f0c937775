import QtQuick
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.PeoplePicker
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

DraggableSheet {
    NewChatSheetState { id: contacts }

    PageBar { id: bar; width: parent.width; color: "transparent"; title: Texts.get("new_private_chat") }
    SearchField {
        id: search
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: Theme.spaceXl; topMargin: Theme.spaceXs }
        focus: true
        placeholderText: Texts.pick("搜索联系人", "搜尋聯絡人", "Search Contacts")
        onTextEdited: contacts.search(text)
    }
    PeopleList {
        id: people
        anchors { fill: parent; topMargin: search.y + search.height + 8 }
        picker: contacts.picker
        onlineText: Texts.get("online_now")
        offlineText: Texts.pick("最近在线", "最近在線", "Last seen")
        onPicked: id => Nav.close(id)
    }
    EmptyState {
        anchors.fill: people
        visible: people.count === 0
        iconSize: 80
        title: Texts.pick("未找到联系人", "找不到聯絡人", "No contacts found")
    }
}
