import QtQuick
import Jorvex.Home
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The signed-in main screen: the rail, the list pane and the content pane.
Item {
    id: home

    HomePageState { id: shell; availableWidth: home.width - rail.width }

    NavRail { id: rail; height: home.height }

    Rectangle {
        id: listPane
        objectName: "listPane"
        visible: whole.depth === 0
        x: rail.width
        width: shell.listWidth
        height: home.height
        // The inbox paints itself; a fill beneath it would cover every pixel once more.
        color: otherList.depth === 0 ? "transparent" : Theme.surface
        clip: true

        Navigator { id: inbox; anchors.fill: parent; visible: otherList.depth === 0; root: shell.inboxPage }
        Navigator { id: otherList; anchors.fill: parent; visible: depth > 0; root: shell.listPage }
    }
    Divider { id: split; x: listPane.x + listPane.width; height: home.height; visible: listPane.visible }

    Rectangle {
        id: content

        readonly property int panelWidth: 361
        readonly property bool roomForBoth: width >= panelWidth + 400
        readonly property bool sideBySide: conversation.depth > 0 && panel.depth > 0 && roomForBoth

        readonly property color paneColor: HomeStyle.pane

        objectName: "contentPane"
        visible: listPane.visible
        anchors { left: split.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        // A conversation lies on the window's own colour, and a transparent rectangle is not drawn at all.
        color: conversation.visible ? "transparent" : paneColor
        clip: true

        CenteredColumn {
            anchors.fill: parent
            visible: conversation.depth === 0 && panel.depth === 0
            spacing: 14

            Icon { anchors.horizontalCenter: parent.horizontalCenter; name: shell.emptyIcon; size: 46; color: Theme.faintText }
            CenteredLabel { text: shell.emptyHint; size: Theme.fontBodyLarge; color: Theme.secondaryText }
            TextButton {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: shell.offersNewChat
                text: Texts.pick("查找联系人", "搜尋聯絡人", "Find contacts") + "   Ctrl+N"
                size: Theme.fontBody
                onClicked: shell.newChat()
            }
        }
        Navigator {
            id: conversation
            objectName: "conversationPane"
            width: content.width - (content.sideBySide ? content.panelWidth : 0)
            height: content.height
            // Not by sideBySide, which follows the panel's depth only after this: the conversation would hide
            // for a moment as a panel opens beside it, and its composer lose the focus and take it again,
            // told to a reader as the panel takes it.
            visible: depth > 0 && (panel.depth === 0 || content.roomForBoth)
            clip: true
            root: shell.conversationPage
            onRootClosed: shell.closeConversation()
        }
        Divider { x: conversation.width; height: content.height; visible: content.sideBySide }
        Rectangle {
            x: panel.x
            width: panel.width
            height: content.height
            visible: conversation.visible && panel.visible
            color: content.paneColor
        }
        Navigator {
            id: panel
            objectName: "panelPane"
            x: content.sideBySide ? conversation.width + 1 : 0
            width: content.width - x
            height: content.height
            visible: depth > 0
            clip: true
            closable: shell.panelClosable
            root: shell.panelPage
            onRootClosed: shell.closePanel()
        }
    }

    Navigator {
        id: whole
        objectName: "wholePane"
        anchors { left: rail.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        visible: depth > 0
        root: shell.wholePage
    }

    // What floats over the pages keeps off the rail and the list.
    Binding {
        target: Floats
        property: "left"
        value: listPane.visible ? content.x : rail.width
        when: home.visible
    }

    // The keyboard goes to what was opened last, and stays where it is while nothing is opened or closed. With
    // nothing open beside it, as after signing in, that is the list, whose page a reader is told of: the empty
    // conversation pane shows nothing to take the keys.
    function focusContent() {
        (whole.depth > 0 ? whole : panel.depth > 0 ? panel : conversation.depth > 0 ? conversation
            : otherList.depth > 0 ? otherList : inbox).focus = true;
    }
    Component.onCompleted: focusContent()
    Connections {
        target: shell
        function onSelectionChanged() { Qt.callLater(home.focusContent); }
    }
}
