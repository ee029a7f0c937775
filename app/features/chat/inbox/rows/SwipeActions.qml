import QtQuick
import Jorvex.ChatList
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Theme
import Jorvex.Views

// The gestures of a touch row, and the buttons that appear as it slides by `offset` to the left. From the
// keyboard the menu key slides them out with the first one focused, and Escape slides them back.
FocusScope {
    id: swipe

    required property chatItem chat
    property real offset: 0
    property bool isOpen: false
    property bool confirmsDelete: false
    readonly property int openWidth: 280
    readonly property int confirmWidth: 161
    // The first of the buttons, while they are out.
    property Item firstButton

    signal tapped
    signal longPressed
    signal chosen(string key)
    // The buttons had the keyboard's focus when they slid away.
    signal focusReturned

    function slideTo(target: real) {
        slide.to = target;
        slide.restart();
        isOpen = target > 0;
    }
    function close() {
        const hadFocus = activeFocus;
        confirmsDelete = false;
        slideTo(0);
        if (hadFocus)
            focusReturned();
    }
    function openFromKeyboard() {
        slideTo(openWidth);
        slide.complete();
        firstButton?.forceActiveFocus(Qt.TabFocusReason);
    }
    function reset() {
        close();
        slide.complete();
    }
    function choose(key: string) {
        close();
        chosen(key);
    }

    component ActionButton: Pressable {
        id: button

        property string iconName

        width: 70
        height: parent.height
        // The focus is a ring in the text's colour inside the fill, which shows on every fill and page.
        focusOutset: -4
        focusInk: Theme.onFill
        background: Rectangle {
            color: button.down ? Qt.tint(button.color, Theme.pressed) : button.hovered ? Qt.tint(button.color, Theme.hover) : button.color
        }

        Icon { x: (button.width - width) / 2; y: 15; name: button.iconName; color: Theme.onFill }
        CenteredLabel { y: 41; text: button.text; size: Theme.fontCaption; weight: Font.Medium; color: Theme.onFill }
    }

    NumberAnimation { id: slide; target: swipe; property: "offset"; duration: 200; easing.type: Easing.OutCubic }

    MouseArea {
        property real pressX
        property real pressOffset
        property bool dragged

        anchors.fill: parent
        onPressed: mouse => {
            pressX = mouse.x;
            pressOffset = swipe.offset;
            dragged = false;
        }
        onPositionChanged: mouse => {
            dragged = dragged || Math.abs(mouse.x - pressX) > 8;
            if (dragged && !swipe.confirmsDelete) {
                slide.stop();
                swipe.offset = Math.max(0, Math.min(swipe.openWidth, pressOffset + pressX - mouse.x));
            }
        }
        onReleased: if (dragged && !swipe.confirmsDelete) swipe.slideTo(swipe.offset > swipe.openWidth / 2 ? swipe.openWidth : 0)
        onClicked: if (!dragged) swipe.isOpen ? swipe.close() : swipe.tapped()
        onPressAndHold: if (!dragged) swipe.longPressed()
    }
    Keys.onEscapePressed: event => {
        if (isOpen)
            close();
        else
            event.accepted = false;
    }

    Loader {
        anchors.right: parent.right
        width: swipe.offset
        height: swipe.height
        active: swipe.offset > 0
        clip: true
        sourceComponent: Item {
            Component.onCompleted: swipe.firstButton = read

            Row {
                anchors.right: parent.right
                height: swipe.height
                visible: !swipe.confirmsDelete

                ActionButton {
                    id: read
                    color: InboxStyle.swipeRead
                    iconName: "done_all"
                    text: swipe.chat.unreadCount > 0 ? Texts.get("message_read") : Texts.pick("未读", "未讀", "Unread")
                    onClicked: swipe.choose("read")
                }
                ActionButton {
                    color: InboxStyle.swipeMute
                    iconName: swipe.chat.isMuted ? "notifications_active" : "notifications_off"
                    text: swipe.chat.isMuted ? Texts.get("unmute") : Texts.get("mute")
                    onClicked: swipe.choose("mute")
                }
                ActionButton {
                    color: InboxStyle.swipePin
                    iconName: "push_pin"
                    text: swipe.chat.isPinned ? Texts.get("unpin") : Texts.get("pin")
                    onClicked: swipe.choose("pin")
                }
                ActionButton {
                    color: InboxStyle.swipeDelete
                    iconName: "delete"
                    text: Texts.get("delete")
                    onClicked: {
                        const fromKeyboard = activeFocus;
                        swipe.confirmsDelete = true;
                        swipe.slideTo(swipe.confirmWidth);
                        if (fromKeyboard)
                            confirm.forceActiveFocus(Qt.TabFocusReason);
                    }
                }
            }
            ActionButton {
                id: confirm
                objectName: "confirmDelete"
                width: parent.width
                visible: swipe.confirmsDelete
                color: InboxStyle.swipeDelete
                iconName: "delete_forever"
                text: Texts.get("delete")
                onClicked: swipe.choose("remove")
            }
        }
    }
}
