import QtQuick
import Jorvex.ChatContext
import Jorvex.I18n
import Jorvex.Timeline
import Jorvex.Views

// The messages of one conversation, with the button that leads back to the newest and the selection's bar.
Item {
    id: view

    required property ConversationContext context

    MessageTimelineState { id: messages; context: view.context; list: list }

    AnchoredList {
        id: list

        objectName: "messageList"
        width: view.width
        height: view.height - (bar.active ? bar.height : 0)
        Accessible.role: Accessible.List
        Accessible.ignored: !visible
        Accessible.name: contentHeight === 0 ? Texts.get("no_messages") : ""
        onArranged: if (!scrollBar.pressed) scrollBar.position = contentY / Math.max(1, contentHeight)

        delegate: TimelineRow { timeline: messages }

        WheelScroller { id: wheel; target: list }
    }
    ScrollBar {
        id: scrollBar

        x: list.width - width
        height: list.height
        orientation: Qt.Vertical
        size: list.height / Math.max(1, list.contentHeight)
        onPositionChanged: if (pressed) list.contentY = position * list.contentHeight
    }
    Loader {
        x: list.width - width - 18
        y: list.height - height - 14
        active: messages.scroll?.isAway ?? false
        sourceComponent: LatestMessagesButton {
            count: messages.scroll.arrivals
            onClicked: view.context.requests.newestRequested()
        }
    }
    Loader {
        id: bar

        y: list.height
        width: view.width
        active: view.context.selecting
        sourceComponent: SelectionBar { selection: messages.selection }
        onActiveChanged: if (!active) view.context.requests.composerFocusRequested()
    }
    Component {
        id: burst

        DeleteBurst { anchors.centerIn: parent }
    }
    // What is left of a turn of the wheel would carry the list away again.
    Connections {
        target: view.context.requests

        function onJumpRequested() { wheel.stop(); }
        function onNewestRequested() { wheel.stop(); }
    }
    Connections {
        target: messages.menu

        function onDeleting() {
            burst.createObject(view.Window.contentItem);
        }
    }
}
