import QtQuick
import Jorvex.ChatAppearance
import Jorvex.ChatContext
import Jorvex.Composer
import Jorvex.Conversation
import Jorvex.Router
import Jorvex.Timeline

// One open conversation: its header and banners, the messages, and the composer or the bar in its place.
FocusScope {
    id: page

    readonly property ConversationContext context: chat.context

    function followVisibility() {
        chat.activity.setShown(visible);
        // Later, because the navigator is still handing out the focus.
        Qt.callLater(offerComposer);
    }

    function offerComposer() {
        if (visible && Nav.isCurrent)
            context.requests.composerFocusRequested();
    }

    focus: true
    onVisibleChanged: followVisibility()
    Component.onCompleted: followVisibility()

    ChatDetailPageState { id: chat }

    ChatBackgroundView {
        anchors.fill: parent
        background: page.context.appearance.background
        overWindow: true
    }
    Column {
        id: top

        z: 1
        width: parent.width

        ConversationTopBar {
            width: parent.width
            context: page.context
            header: chat.header
            menus: chat.menus
        }
        Loader {
            width: parent.width
            active: chat.pins.entries.count > 0
            visible: active
            sourceComponent: PinnedMessageStrip { pins: chat.pins }
        }
        Loader {
            width: parent.width
            active: chat.announcement.showing
            visible: active
            sourceComponent: AnnouncementBar { announcement: chat.announcement }
        }
        Loader {
            width: parent.width
            active: chat.meeting.active
            visible: active
            sourceComponent: MeetingBanner { meeting: chat.meeting }
        }
    }
    Item {
        id: messageArea

        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: foot.top }

        MessageTimeline { anchors.fill: parent; context: page.context }
        MouseArea {
            anchors.fill: parent
            // It only watches: the press goes on to the message below.
            onPressed: mouse => {
                page.context.requests.panelsDismissed();
                mouse.accepted = false;
            }
        }
    }
    Column {
        id: foot

        anchors.bottom: parent.bottom
        width: parent.width
        visible: !page.context.selecting
        height: visible ? implicitHeight : 0

        Loader {
            width: parent.width
            active: !page.context.canWrite
            visible: active
            sourceComponent: JoinBar { bar: chat.joinBar }
        }
        Composer { width: parent.width; visible: page.context.canWrite; context: page.context }
    }
    FileDropArea {
        z: 2
        anchors.fill: parent
        enabled: page.context.canWrite && !page.context.selecting
        onFilesDropped: files => page.context.requests.filesDropped(files)
    }
    Loader {
        id: toast

        readonly property real barsHeight: top.height

        z: 3
        anchors.horizontalCenter: parent.horizontalCenter
        active: false
        sourceComponent: TopToastView {
            maxWidth: page.width - 32
            topInset: toast.barsHeight
            onDismissed: toast.active = false
        }
    }
    Connections {
        target: page.context.requests

        function onToastRequested(text: string) {
            toast.active = true;
            (toast.item as TopToastView).show(text, false);
        }
        function onRefusalRequested(text: string) {
            toast.active = true;
            (toast.item as TopToastView).show(text, true);
        }
    }
}
