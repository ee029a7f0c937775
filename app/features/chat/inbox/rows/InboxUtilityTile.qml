import QtQuick
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Theme
import Jorvex.Views

// The row of the file assistant or of the bulletins.
Pressable {
    id: tile

    required property utilitySummary summary
    required property InboxActions actions
    property bool selected: false
    readonly property bool embedded: actions.embedded
    readonly property bool isAssistant: summary.kind === "fileAssistant"
    readonly property int inset: embedded ? 7 : 16

    function requestMenu(x: real, y: real) {
        if (embedded && !summary.serverPinned)
            actions.showPinMenu(summary.kind, mapToItem(null, x, y));
    }

    focusOutset: -2
    objectName: isAssistant ? "inbox-file-assistant" : "inbox-announcement-row"
    implicitHeight: embedded ? 66 : 72
    color: InboxStyle.rowColor(selected, summary.pinned)
    // What the row shows, not only whose it is.
    Accessible.name: InboxTexts.spokenTile(summary.title, summary.subtitle, summary.time, summary.unread, InboxTexts.now,
                                           Texts.language)
    Accessible.selected: selected
    onClicked: isAssistant ? actions.openFileAssistant() : actions.openBulletins()
    onPressAndHold: if (!summary.serverPinned) actions.holdUtilityRow(summary.kind)
    Keys.onMenuPressed: requestMenu(width / 2, height / 2)

    Rectangle {
        id: box
        x: tile.inset
        anchors.verticalCenter: parent.verticalCenter
        width: tile.embedded ? 36 : 48
        height: width
        radius: Theme.radiusXs
        color: Theme.accent

        Icon { anchors.centerIn: parent; name: tile.summary.icon; size: tile.embedded ? Theme.fontDisplay : 28; color: Theme.onFill }
        CountBadge {
            anchors { right: parent.right; rightMargin: -6; top: parent.top; topMargin: -6 }
            count: tile.embedded ? 0 : tile.summary.unread
            size: 17
        }
    }
    Label {
        id: title
        x: box.x + box.width + (tile.embedded ? 6 : 12)
        y: tile.height / 2 - height - 1
        width: Math.min(implicitWidth, time.x - x - (pin.visible ? pin.width + 5 : 3))
        height: 22
        text: tile.summary.title
        size: tile.embedded ? Theme.fontBodyLarge : Theme.fontSubtitle
        weight: tile.embedded ? Font.Medium : Font.Normal
        color: InboxStyle.name
    }
    Icon {
        id: pin
        objectName: "pinned"
        anchors { left: title.right; leftMargin: Theme.spaceTiny; verticalCenter: title.verticalCenter }
        visible: tile.summary.pinned
        name: "push_pin"
        size: Theme.fontBodyLarge
        color: InboxStyle.muted
    }
    Label {
        id: time
        anchors { right: parent.right; rightMargin: tile.inset; verticalCenter: title.verticalCenter }
        text: InboxTexts.dateLabel(tile.summary.time, InboxTexts.now, Texts.language)
        size: Theme.fontSmall
        color: InboxStyle.muted
    }
    Label {
        x: title.x
        y: badge.y
        width: tile.width - tile.inset - x - (badge.visible ? badge.width + 4 : 0)
        height: 20
        text: tile.summary.subtitle
        color: InboxStyle.muted
    }
    CountBadge {
        id: badge
        anchors.right: time.right
        y: tile.height / 2 + 2
        count: tile.embedded ? tile.summary.unread : 0
        size: 20
        color: InboxStyle.unread
    }
    Divider { x: tile.embedded ? 49 : 76; y: tile.height - 1; width: tile.width - x; color: InboxStyle.line }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => tile.requestMenu(mouse.x, mouse.y)
    }
}
