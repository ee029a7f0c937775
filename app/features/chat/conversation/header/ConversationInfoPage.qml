import QtQuick
import Jorvex.Conversation
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// "Chat info": a dialog over the home shell, else a page.
Rectangle {
    id: sheet

    property bool embedded: false

    component SwitchRow: ConversationInfoRow {
        id: row

        property bool selected

        opacity: enabled ? 1 : Theme.disabledOpacity
        accessibleCheckable: true
        Accessible.ignored: !visible
        accessibleChecked: selected
        trailing: SwitchFace { selected: row.selected }
    }

    implicitWidth: 420
    implicitHeight: 430
    radius: embedded ? 12 : 0
    color: embedded ? Theme.menu : Theme.surface

    ConversationInfoPageState { id: info }

    Shadow { visible: sheet.embedded; radius: sheet.radius; blur: 20 }
    PageBar {
        id: bar

        width: parent.width
        color: "transparent"
        title: Texts.pick("聊天信息", "聊天資訊", "Chat info")
        showBack: !sheet.embedded

        IconButton {
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            visible: sheet.embedded
            iconName: "close"
            iconSize: Theme.fontTitleLarge
            tip: Texts.get("close")
            onClicked: Nav.close()
        }
        Divider { anchors.bottom: parent.bottom; width: parent.width }
    }
    ScrollColumn {
        anchors { fill: parent; topMargin: bar.height; bottomMargin: sheet.radius }
        maxContentWidth: 560
        // The dialog cuts its rows short with nothing else to tell that more lie below.
        showsScrollBar: true

        ConversationPeopleStrip {
            visible: !info.isSelf
            roomy: true

            ConversationPersonTile {
                name: info.name
                picture: AvatarView { size: 50; name: info.name; avatar: info.avatar; colorSeed: info.avatarSeed }
                onClicked: Nav.close("profile")
            }
            ConversationPersonTile {
                width: 96
                name: Texts.get("add_members")
                picture: Icon { name: "add_circle_outline"; size: 50; color: Theme.faintText }
                onClicked: Nav.close("createGroup")
            }
        }
        Divider { width: parent.width; visible: !info.isSelf }
        ConversationInfoRow {
            visible: info.isContact
            title: Texts.pick("备注", "備註", "Remark")
            value: info.remark
            onClicked: info.editRemark()
        }
        SwitchRow {
            title: Texts.get("pin_chat")
            enabled: info.hasRow
            selected: info.pinned
            onClicked: info.togglePin()
        }
        SwitchRow {
            title: Texts.get("mute_notifications")
            enabled: info.hasRow
            selected: info.muted
            onClicked: info.toggleMute()
        }
        // A contact's posts only; for anyone else the row asks nothing of the server.
        FriendMomentsRow {
            width: parent.width
            userId: info.isContact ? info.peerId : ""
            name: info.name
        }
        ConversationInfoRow { title: Texts.get("chat_settings"); onClicked: Nav.close("settings") }
        ConversationInfoRow { title: Texts.get("search"); onClicked: Nav.close("search") }
        ConversationInfoRow {
            visible: info.isSelf
            title: Texts.get("clear_conversation_history")
            onClicked: Nav.close("clear")
        }
        ConversationInfoRow {
            visible: info.peerId !== ""
            title: Texts.pick("投诉", "投訴", "Report")
            onClicked: info.report()
        }
    }
}
