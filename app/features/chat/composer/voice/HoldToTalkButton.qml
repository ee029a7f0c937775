import QtQuick
import Jorvex.Composer
import Jorvex.I18n
import Jorvex.Views

// The microphone. It is held with the pointer or, when it has the focus, with the space bar.
ToolButton {
    id: button

    required property HoldToTalk voice

    function hold() {
        voice.press(mapToItem(null, 0, 0).y);
    }

    implicitWidth: 44
    iconName: "mic_none"
    tip: Texts.pick("按住说话", "按住說話", "Hold to talk")
    down: pointer.pressed || voice.holding
    // The pointer or the focus comes to the button before it is held: the microphone's libraries load then,
    // rather than during the hold.
    onHoveredChanged: if (hovered) voice.prepare()
    onActiveFocusChanged: {
        if (activeFocus)
            voice.prepare();
        else if (voice.holding && !pointer.pressed)
            voice.cancel();
    }
    Keys.onSpacePressed: event => {
        if (!event.isAutoRepeat)
            hold();
    }
    Keys.onReleased: event => {
        event.accepted = event.key === Qt.Key_Space;
        if (event.accepted && !event.isAutoRepeat)
            voice.lift();
    }
    Keys.onEscapePressed: event => {
        event.accepted = voice.holding;
        voice.cancel();
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        preventStealing: true
        cursorShape: Qt.PointingHandCursor
        onPressed: {
            Tips.withdraw(button);
            button.hold();
        }
        onPositionChanged: mouse => button.voice.move(mapToItem(null, mouse.x, mouse.y))
        onReleased: mouse => {
            button.voice.move(mapToItem(null, mouse.x, mouse.y));
            button.voice.lift();
        }
        onCanceled: button.voice.cancel()
    }
}
