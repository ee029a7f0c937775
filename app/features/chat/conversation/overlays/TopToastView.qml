import QtQuick
import Jorvex.Conversation
import Jorvex.Theme
import Jorvex.Views

// A notice that slides down from the top of the conversation, stays for a moment and slides back.
Rectangle {
    id: toast

    property real maxWidth
    // Where the bars at the top of the conversation end; the toast comes to rest below them.
    property real topInset
    property real entrance: 0
    // What was not done carries a bar in place of the check.
    property bool refusal: false

    signal dismissed

    function show(text: string, isRefusal: bool) {
        label.text = text;
        refusal = isRefusal;
        life.restart();
    }

    objectName: "topToast"
    y: Math.round(topInset - 40 + 50 * entrance)
    width: label.x + label.width + 18
    height: Math.max(44, label.height + 20)
    radius: 22
    opacity: entrance
    color: ConversationStyle.toast
    Accessible.role: Accessible.AlertMessage
    Accessible.ignored: !visible
    Accessible.name: label.text

    SequentialAnimation {
        id: life

        onFinished: toast.dismissed()

        NumberAnimation { target: toast; property: "entrance"; to: 1; duration: 300; easing.type: Easing.OutCubic }
        PauseAnimation { duration: 1700 }
        NumberAnimation { target: toast; property: "entrance"; to: 0; duration: 300; easing.type: Easing.InCubic }
    }
    Shadow { radius: toast.radius; blur: 20; offset: 4; color: ConversationStyle.toastShadow }
    Rectangle {
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        radius: 11
        color: toast.refusal ? ConversationStyle.toastRefusalDot : ConversationStyle.toastDot

        Icon {
            objectName: toast.refusal ? "refusalMark" : "doneMark"
            anchors.centerIn: parent
            name: toast.refusal ? "block" : "check"
            size: Theme.fontBodyLarge
            color: Theme.onFill
        }
    }
    Label {
        id: label

        x: 46
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, toast.maxWidth - x - 18)
        size: Theme.fontBodyLarge
        weight: Font.Medium
        wrapMode: Text.Wrap
        maximumLineCount: 3
    }
}
