pragma ComponentBehavior: Bound

import QtQuick
import Jorvex.I18n
import Jorvex.Moments
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The sheet of contacts to mention in a post. It closes with the name to insert, or with nothing.
DraggableSheet {
    id: sheet

    objectName: "momentMentionPicker"
    heightShare: 0.85
    minShare: 0.4
    maxShare: 0.9
    Accessible.name: title.text

    MomentMentionPickerState { id: picker }

    Column {
        x: 20
        width: close.x - x
        spacing: 2
        Label {
            id: title
            width: parent.width
            text: Texts.pick("选择联系人", "選擇聯絡人", "Choose contact")
            size: Theme.fontSubtitleLarge
            weight: Font.Bold
        }
        Label {
            width: parent.width
            text: Texts.pick("仅插入公开昵称或用户名，不会发送提醒。", "僅插入公開暱稱或使用者名稱，不會傳送提醒。",
                             "Inserts a public name or username only. No notification is sent.")
            size: Theme.fontCaption
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
    }
    IconButton {
        id: close
        x: sheet.width - width - 10
        iconName: "close"
        tip: Texts.get("cancel")
        onClicked: Nav.close()
    }
    SearchField {
        id: search
        objectName: "momentMentionSearch"
        x: 16
        y: 64
        width: sheet.width - 32
        focus: true
        placeholderText: Texts.get("search")
        onTextEdited: picker.search(text)
    }
    ScrollList {
        id: list
        anchors { fill: parent; topMargin: search.y + search.height + 8 }
        model: picker.candidates

        delegate: Pressable {
            id: candidate

            required property momentMention row

            objectName: "mention-" + candidate.row.key
            width: list.width
            height: 60
            text: "@" + candidate.row.name
            onClicked: picker.choose(candidate.row.name)

            AvatarView { x: 16; y: 8; size: 44; cornerRadius: 22; name: candidate.row.name; avatar: candidate.row.avatar; colorSeed: candidate.row.key }
            Column {
                x: 74
                width: candidate.width - x - 16
                anchors.verticalCenter: parent.verticalCenter
                Label { width: parent.width; text: candidate.text; size: Theme.fontBodyLarge; maximumLineCount: 1 }
                Label { width: parent.width; visible: candidate.row.remark !== ""; text: candidate.row.remark; size: Theme.fontCaption; color: Theme.secondaryText; maximumLineCount: 1 }
            }
            Divider { x: 74; y: candidate.height - 1; width: candidate.width - x; color: Theme.hover }
        }
    }
    Spinner {
        anchors { horizontalCenter: list.horizontalCenter; top: list.top; topMargin: Theme.spaceL }
        visible: list.count === 0 && picker.loading
    }
    SocialEmptyState {
        anchors.fill: list
        visible: list.count === 0 && !picker.loading
        icon: "person_search"
        title: Texts.pick("暂无可选联系人", "暫無可選聯絡人", "No matching contacts")
    }
}
