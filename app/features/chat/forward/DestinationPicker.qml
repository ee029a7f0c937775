pragma ComponentBehavior: Bound

import QtQuick
import Jorvex.Forward
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The searchable sheet of the chats that something can be forwarded to.
DraggableSheet {
    id: sheet

    objectName: "destinationPicker"
    heightShare: 0.82
    minShare: 0.4
    maxShare: 0.9
    Accessible.name: picker.title

    DestinationPickerState { id: picker }

    Label {
        x: 20
        width: cancel.x - x
        height: 44
        text: picker.title
        size: Theme.fontSubtitleLarge
        weight: Font.Bold
    }
    TextButton {
        id: cancel
        x: sheet.width - width - 10
        y: Math.round((44 - height) / 2)
        text: Texts.get("cancel")
        onClicked: Nav.close()
    }
    SearchField {
        id: search
        objectName: "media-forward-search"
        x: 16
        y: 48
        width: sheet.width - 32
        visible: picker.hasCandidates
        focus: true
        placeholderText: Texts.pick("搜索好友或群聊", "搜尋好友或群聊", "Search friends or groups")
        onTextEdited: picker.filter(text)
        onAccepted: if (list.count === 1) picker.choose(picker.chats.get(0).id)
    }
    ScrollList {
        id: list
        anchors { fill: parent; topMargin: search.y + search.height + 8 }
        model: picker.chats

        delegate: Pressable {
            id: target

            required property var row

            objectName: "media-forward-target-" + row.id
            width: list.width
            height: 64
            text: row.name
            onClicked: picker.choose(row.id)

            AvatarView { x: 16; y: 8; size: 48; cornerRadius: 24; name: target.text; avatar: target.row.avatar; colorSeed: target.row.id }
            Label { x: 78; width: target.width - x - 16; height: target.height; text: target.text; size: Theme.fontBodyLarge; maximumLineCount: 1 }
            Divider { x: 78; y: target.height - 1; width: target.width - x; color: Theme.hover }
        }
    }
    // A search that finds nothing says so as the other searches do, with their mark over the words.
    SocialEmptyState {
        objectName: "destinationsEmpty"
        anchors.fill: list
        visible: list.count === 0
        icon: picker.hasCandidates ? "search_off" : "outbox"
        title: picker.hasCandidates ? Texts.pick("未找到会话", "找不到對話", "No matching chats")
                                    : Texts.pick("暂无可转发的会话", "暫無可轉發的對話", "No other chats to forward to")
    }
}
