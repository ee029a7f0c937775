import QtQuick
import Jorvex.Contacts
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// One text, photo or video sent separately to the ticked friends.
Rectangle {
    id: page

    property bool inDialog: false

    objectName: "broadcastPage"
    implicitWidth: 560
    implicitHeight: 650
    // In a dialog it lies over the page, and takes the colour and corners of the other dialogs.
    color: inDialog ? Theme.menu : ContactsStyle.pane
    radius: inDialog ? Theme.radiusXl : 0

    BroadcastPageState { id: broadcast }

    // Escape and a click beside the dialog close it as the close button does, which a send holds back.
    Nav.interceptsBack: broadcast.sending

    Item {
        id: bar
        width: parent.width
        height: 46
        IconButton {
            objectName: "broadcastClose"
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            enabled: !broadcast.sending
            iconName: page.inDialog ? "close" : "arrow_back"
            tip: Texts.get(page.inDialog ? "close" : "back")
            onClicked: Nav.close()
        }
        Label {
            anchors.centerIn: parent
            text: Texts.get("broadcast_assistant")
            size: Theme.fontSubtitleLarge
            weight: Font.DemiBold
        }
    }
    Spinner { anchors.centerIn: parent; visible: broadcast.restoring }
    Item {
        anchors { top: bar.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width, 620)
        visible: !broadcast.restoring

        SearchField {
            id: search
            anchors { left: parent.left; right: parent.right; margins: Theme.spaceM }
            enabled: !broadcast.sending
            placeholderText: Texts.pick("搜索好友", "搜尋好友", "Search friends")
            onTextChanged: broadcast.search(text)
        }
        Rectangle {
            id: progress
            anchors { top: search.bottom; topMargin: 4; left: parent.left; right: parent.right }
            height: broadcast.sending ? 3 : 0
            color: Theme.divider
            Rectangle { height: parent.height; width: parent.width * Math.max(0, broadcast.progress); color: Theme.accent }
        }
        // One Tab stop: the arrow keys, Home and End walk the friends, past those already sent to, and Space or
        // Enter ticks the one reached.
        KeyboardList {
            id: list
            objectName: "broadcastRecipients"
            anchors { top: progress.bottom; topMargin: 4; left: parent.left; right: parent.right; bottom: divider.top }
            model: broadcast.rows
            passOver: "locked"
            delegate: Pressable {
                id: recipient
                required property broadcastRow row
                required property int index
                readonly property bool tabStop: index === list.stop
                readonly property Item focusTarget: recipient
                width: list.width
                height: 56
                text: row.name
                enabled: !broadcast.sending && !row.locked
                opacity: enabled ? 1 : 0.6
                accessibleCheckable: true
                focusPolicy: tabStop ? Qt.TabFocus : Qt.NoFocus
                // The row fills the list, which clips: the ring lies just inside.
                focusOutset: -2
                Accessible.ignored: !visible
                accessibleChecked: row.ticked
                onTabStopChanged: if (!tabStop) list.letGo(recipient)
                onClicked: broadcast.toggle(row.key)
                SelectionMark { id: mark; x: 16; anchors.verticalCenter: parent.verticalCenter; size: 22; selected: recipient.row.ticked }
                AvatarView {
                    id: face
                    x: 50
                    anchors.verticalCenter: parent.verticalCenter
                    size: 40
                    cornerRadius: 4
                    name: recipient.row.name
                    avatar: recipient.row.avatar
                    Accessible.ignored: true
                }
                Column {
                    anchors { left: face.right; leftMargin: 12; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    Label { width: parent.width; text: recipient.row.name; elide: Text.ElideRight }
                    Label { visible: text !== ""; text: recipient.row.line; size: Theme.fontNote; color: Theme.secondaryText }
                }
            }
        }
        Label {
            anchors.centerIn: list
            visible: broadcast.rows.count === 0
            text: Texts.pick("没有可选好友", "沒有可選好友", "No friends to choose")
            color: Theme.secondaryText
        }
        Divider { id: divider; anchors { bottom: panel.top; bottomMargin: Theme.spaceM } width: parent.width }
        Column {
            id: panel
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.spaceL }
            spacing: Theme.spaceM
            Label { objectName: "broadcastSummary"; width: parent.width; text: broadcast.summary; wrapMode: Text.Wrap; color: Theme.secondaryText }
            Label {
                width: parent.width
                visible: broadcast.hasUnknown
                wrapMode: Text.Wrap
                size: Theme.fontNote
                text: Texts.pick("待核对的好友不会自动重发。请先查看私聊，必要时勾选并用原消息编号重试。",
                                 "待核對的好友不會自動重發。請先查看私聊，必要時勾選並用原訊息編號重試。",
                                 "Check unconfirmed chats before selecting them to retry with the same message ID.")
            }
            TextButton {
                visible: broadcast.hasBatch && broadcast.hasUnknown
                enabled: !broadcast.sending
                iconName: "sync"
                text: Texts.pick("核对发送结果（不重发）", "核對傳送結果（不重發）", "Check without resending")
                onClicked: broadcast.checkUnknown()
            }
            Row {
                visible: !broadcast.hasBatch
                spacing: Theme.spaceM
                TextButton {
                    objectName: "broadcastPhoto"
                    enabled: !broadcast.sending && message.text.trim() === ""
                    iconName: "photo"
                    text: Texts.get("photo")
                    onClicked: broadcast.pick(false)
                }
                TextButton {
                    enabled: !broadcast.sending && message.text.trim() === ""
                    iconName: "movie"
                    text: Texts.get("video")
                    onClicked: broadcast.pick(true)
                }
            }
            TextField {
                id: message
                objectName: "broadcastMessage"
                width: parent.width
                visible: !broadcast.hasBatch
                enabled: !broadcast.sending
                placeholderText: Texts.pick("输入群发内容", "輸入群發內容", "Write a message")
                text: broadcast.message
                onTextChanged: broadcast.message = text
            }
            Item {
                width: parent.width
                height: Math.max(40, attachmentText.height + 8)
                visible: broadcast.hasBatch
                Icon { id: kind; anchors.verticalCenter: parent.verticalCenter; name: broadcast.attachmentIsVideo ? "movie" : "photo"; size: Theme.fontHeadline; color: Theme.secondaryText }
                Column {
                    id: attachmentText
                    anchors { left: kind.right; leftMargin: 8; right: dismiss.left; verticalCenter: parent.verticalCenter }
                    Label {
                        width: parent.width
                        text: broadcast.attachmentName
                        maximumLineCount: 2
                        wrapMode: Text.WrapAnywhere
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "broadcastCountdown"
                        width: parent.width
                        visible: broadcast.attachmentIsCountdown
                        text: Texts.pick("同步倒计时 · 每条私聊按各自发送时间开始", "同步倒計時 · 每則私訊按各自傳送時間開始",
                                         "Countdown starts when each private message is sent")
                        size: Theme.fontSmall
                        color: Theme.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
                IconButton {
                    id: dismiss
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    enabled: !broadcast.sending
                    iconName: "close"
                    tip: Texts.get("close")
                    onClicked: broadcast.discard()
                }
            }
            TextButton {
                visible: broadcast.sending
                enabled: !broadcast.stopRequested
                text: Texts.pick("停止后续发送", "停止後續傳送", "Stop remaining sends")
                onClicked: broadcast.stop()
            }
            FilledButton {
                objectName: "broadcastSend"
                width: parent.width
                enabled: !broadcast.sending && broadcast.chosenCount > 0 && (broadcast.hasBatch || message.text.trim() !== "")
                text: broadcast.sending ? Texts.pick("发送中…", "發送中…", "Sending…")
                                        : Texts.get("send") + " (" + broadcast.chosenCount + ")"
                onClicked: broadcast.send()
            }
        }
    }
}
