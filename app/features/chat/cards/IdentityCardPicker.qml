pragma ComponentBehavior: Bound

import QtQuick
import Jorvex.Cards
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Closes with the id of the chosen contact or group.
Item {
    id: picker

    property bool groups: false

    objectName: "identityCardPicker"
    implicitHeight: 0.72 * Window.height

    IdentityCardPickerState { id: cards }

    SheetFrame {
        id: sheet
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(picker.width, 480)
        height: picker.height
        Accessible.name: title.text

        Label {
            id: title
            x: 16
            height: 52
            text: picker.groups ? Texts.pick("选择群名片", "選擇群名片", "Choose a group card")
                                : Texts.pick("选择名片", "選擇名片", "Choose a contact card")
            size: Theme.fontSubtitleLarge
            weight: Font.DemiBold
        }
        IconButton {
            anchors { right: parent.right; rightMargin: Theme.spaceM; verticalCenter: title.verticalCenter }
            iconName: "close"
            tip: Texts.get("close")
            onClicked: Nav.close()
        }
        SearchField {
            id: search
            objectName: "cardSearch"
            anchors { top: title.bottom; left: parent.left; right: parent.right; leftMargin: Theme.spaceXl; rightMargin: Theme.spaceXl }
            focus: true
            placeholderText: picker.groups ? Texts.pick("搜索群聊", "搜尋群聊", "Search groups")
                                           : Texts.get("search_contacts")
            onTextChanged: cards.search(text)
        }
        ScrollList {
            id: list
            anchors { fill: parent; topMargin: search.y + search.height + 8 }
            model: cards.choices

            delegate: Pressable {
                id: choice

                required property cardChoice row

                width: list.width
                height: 56
                text: row.name
                onClicked: Nav.close(row.id)

                AvatarView { x: 16; y: 9; size: 38; name: choice.row.name; avatar: choice.row.avatar; colorSeed: choice.row.id }
                Label { x: 66; width: choice.width - x - 16; height: choice.height; text: choice.text; size: Theme.fontBodyLarge; maximumLineCount: 1 }
            }
        }
        Label {
            anchors.centerIn: list
            visible: list.count === 0
            text: picker.groups ? Texts.pick("没有匹配的群聊", "沒有符合的群聊", "No matching groups")
                                : Texts.pick("没有匹配的联系人", "沒有符合的聯絡人", "No matching contacts")
            color: Theme.secondaryText
        }
    }
}
