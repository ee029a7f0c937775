import QtQuick
import Jorvex.BubbleFrame
import Jorvex.I18n
import Jorvex.Bubbles
import Jorvex.People

// One message: its avatar, its sender's name, the content that its kind has, and what hangs below it. Heights
// are plain bindings, so the list knows a row's height as soon as it exists.
Item {
    id: frame

    required property BubbleInputs bubble
    property string avatar
    property bool showsHeading: false
    property bool opensProfile: false
    // Room before an incoming avatar.
    property real indent: 0

    readonly property real edge: bubble.isOutgoing ? face.x - 5 : face.x + face.width + 10
    property bool complete: false

    // The position is in the window.
    signal menuRequested(point position)
    signal senderClicked
    signal senderHeld
    signal resendRequested

    // The message that the content was made for: a row of the list passes to other messages.
    property string shownKey

    function showContent() {
        if (!complete)
            return;
        const view = BubbleRules.viewOf(bubble.message);
        const handedOn = shownKey !== bubble.message.key && !BubbleRules.canBeHandedOn(view);
        if (content.source.toString() !== view.toString() || handedOn)
            content.setSource(view, { bubble });
        shownKey = bubble.message.key;
    }

    function place(item: Item): real {
        return bubble.isOutgoing ? edge - item.width : edge;
    }

    implicitHeight: Math.ceil(Math.max(face.y + face.height, extras.y + extras.height)) + 8
    // The menu key on a bubble that has the focus opens the message's menu, as a right click does.
    Keys.onMenuPressed: frame.menuRequested(content.mapToItem(null, content.width / 2, content.height / 2))
    // What shows a message can change with it, such as a burning message once it is revealed.
    Connections {
        target: frame.bubble
        function onMessageChanged() { frame.showContent(); }
    }
    Component.onCompleted: {
        complete = true;
        showContent();
    }

    AvatarView {
        id: face

        x: frame.bubble.isOutgoing ? frame.width - width - 16 : 16 + frame.indent
        y: 8
        size: 44
        name: frame.bubble.message.senderName
        avatar: frame.avatar
        colorSeed: frame.bubble.message.senderId
        Accessible.role: frame.opensProfile ? Accessible.Button : Accessible.Graphic
        Accessible.ignored: !visible
        Accessible.name: frame.opensProfile ? `${Texts.get("profile")}: ${name}` : name
        Accessible.onPressAction: if (frame.opensProfile) frame.senderClicked()

        MouseArea {
            objectName: "senderAvatar"
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            cursorShape: frame.opensProfile ? Qt.PointingHandCursor : Qt.ArrowCursor
            pressAndHoldInterval: 500
            onClicked: mouse => mouse.button === Qt.RightButton ? frame.senderHeld() : frame.senderClicked()
            onPressAndHold: frame.senderHeld()
        }
    }
    Loader {
        id: heading

        x: frame.edge
        y: 6
        active: frame.showsHeading
        sourceComponent: SenderHeading {
            bubble: frame.bubble
            enabled: frame.opensProfile
            onClicked: frame.senderClicked()
        }
    }
    MouseArea {
        objectName: "bubble"
        x: frame.place(content)
        y: content.y
        width: content.width
        height: content.height
        pressAndHoldInterval: 500
        onClicked: frame.bubble.activated()
        onPressAndHold: mouse => frame.menuRequested(mapToItem(null, mouse.x, mouse.y))
    }
    Loader {
        id: content

        x: frame.place(content)
        y: frame.showsHeading ? heading.y + heading.height + 2 : 8
    }
    Loader {
        id: extras

        x: frame.place(extras)
        y: content.y + content.height
        height: active ? implicitHeight : 0
        active: frame.bubble.message.burnCountdownSeconds > 0 || frame.bubble.message.status === "failed"
            || frame.bubble.message.reactions.length > 0
        sourceComponent: BubbleExtras {
            bubble: frame.bubble
            onResendRequested: frame.resendRequested()
        }
    }
    MouseArea {
        x: content.x
        y: content.y
        width: content.width
        height: content.height + extras.height
        acceptedButtons: Qt.RightButton
        onPressed: mouse => frame.menuRequested(mapToItem(null, mouse.x, mouse.y))
    }
}
