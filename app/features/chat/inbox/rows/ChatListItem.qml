import QtQuick
import Jorvex.ChatList
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Views

// One conversation of the inbox. It changes nothing itself: what the user asks for goes out as a signal.
Item {
    id: row

    required property chatItem chat
    property string typingText
    property bool isDesktop: true
    property bool isSelected: false
    property bool isOfficial: false
    // Without them the row only opens.
    property bool hasActions: true
    // Whether Tab stops at it; in a list only one row is a stop, and the arrow keys reach the others.
    property bool tabStop: true
    readonly property SwipeActions swipe: swipeLoader.item as SwipeActions
    readonly property string chatId: chat.id
    // What takes the keyboard focus when the list moves it here.
    readonly property Item focusTarget: surface

    signal tapped
    signal longPressed
    signal menuRequested(point position)
    signal swipeAction(string key)

    function requestMenu(x: real, y: real) {
        if (isDesktop && hasActions)
            menuRequested(mapToItem(null, x, y));
    }

    objectName: "chatRow"
    implicitHeight: isDesktop ? 66 : 72
    // The list hands a row on to another conversation.
    onChatIdChanged: swipe?.reset()

    Pressable {
        id: surface
        objectName: "conversation-row-surface"
        x: -(row.swipe?.offset ?? 0)
        width: row.width
        height: row.height
        focusOutset: -2
        focusPolicy: row.tabStop ? Qt.TabFocus : Qt.NoFocus
        readonly property color fill: InboxStyle.rowColor(row.isSelected, row.chat.isPinned)
        // A plain row on the desktop has the inbox's colour, which lies beneath it anyway, until the pointer tints
        // it; a touch row slides over its actions and must cover them.
        color: row.isDesktop && Qt.colorEqual(fill, InboxStyle.plain) && !hovered && !down ? "transparent" : fill
        // What the row shows, not only whose it is.
        Accessible.name: InboxTexts.spokenRow(row.chat, row.typingText, InboxTexts.now, Texts.language)
        Accessible.selected: row.isSelected
        onClicked: row.tapped()
        Keys.onMenuPressed: row.isDesktop ? row.requestMenu(width / 2, height / 2) : row.swipe?.openFromKeyboard()

        ChatRowContent {
            anchors { fill: parent; leftMargin: row.isDesktop ? 7 : 16; rightMargin: anchors.leftMargin }
            chat: row.chat
            typingText: row.typingText
            isDesktop: row.isDesktop
            isOfficial: row.isOfficial
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            cursorShape: Qt.PointingHandCursor
            onPressed: mouse => row.requestMenu(mouse.x, mouse.y)
        }
    }
    Loader {
        id: swipeLoader
        anchors.fill: parent
        active: !row.isDesktop && row.hasActions
        sourceComponent: SwipeActions {
            chat: row.chat
            onTapped: row.tapped()
            onLongPressed: row.longPressed()
            onChosen: key => row.swipeAction(key)
            onFocusReturned: surface.forceActiveFocus(Qt.TabFocusReason)
        }
    }
    Divider { x: row.isDesktop ? 49 : 76; y: row.height - 1; width: row.width - x; color: InboxStyle.line }
}
