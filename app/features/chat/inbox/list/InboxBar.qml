import QtQuick
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Theme
import Jorvex.Views

// The inbox's top bar: the title and the create button or, while editing, the count and select-all.
Item {
    id: bar

    required property ChatPageState inbox
    required property InboxActions actions
    readonly property InboxSelection selection: inbox.selection
    readonly property bool editing: selection.editing
    // The list pane has no room for full-size texts beside two buttons.
    readonly property bool tight: editing && width < 300

    height: 50

    IconButton {
        id: close
        x: 2
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        visible: bar.editing && bar.actions.embedded
        iconName: "close"
        iconSize: Theme.fontTitleLarge
        tip: Texts.get("cancel")
        onClicked: bar.selection.leave()
    }
    Row {
        readonly property real start: close.visible ? close.x + close.width + 2 : 12

        x: bar.actions.embedded ? start : Math.round((bar.width - width) / 2)
        anchors.verticalCenter: parent.verticalCenter
        scale: Math.min(1, ((bar.editing ? selectAll.x : create.x) - start) / width)
        transformOrigin: Item.Left
        Accessible.role: Accessible.Heading
        Accessible.ignored: !visible
        Accessible.name: bar.editing ? title.text : `${title.text}, ${bar.inbox.connectionNote || Texts.get("online")}`

        Label {
            id: title
            text: !bar.editing ? Texts.get("messages")
                : bar.selection.count > 0 ? `${Texts.get("selected_count")} ${bar.selection.count}`
                : Texts.get("select_chat")
            size: bar.tight ? Theme.fontBody : Theme.fontSubtitleLarge
            weight: Font.DemiBold
            color: InboxStyle.name
        }
        Label {
            y: title.baselineOffset - baselineOffset
            visible: !bar.editing && bar.inbox.connectionNote !== ""
            text: ` (${bar.inbox.connectionNote})`
            size: Theme.fontSmall
            color: InboxStyle.muted
        }
    }
    IconButton {
        id: create
        objectName: "createMenu"
        anchors { right: parent.right; rightMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
        visible: !bar.editing
        iconName: "add_circle_outline"
        tip: Texts.get("more")
        onClicked: bar.actions.showCreateOptions(mapToItem(null, 0, 0, width, height))
    }
    TextButton {
        id: selectAll
        anchors { right: parent.right; rightMargin: Theme.spaceTiny; verticalCenter: parent.verticalCenter }
        visible: bar.editing
        horizontalPadding: bar.tight ? 5 : 12
        text: Texts.get(bar.selection.allSelected ? "deselect_all" : "select_all")
        size: bar.tight ? Theme.fontNote : Theme.fontSubtitle
        textColor: Theme.accentText
        onClicked: bar.selection.toggleAll()
    }
}
