import QtQuick
import Jorvex.BubbleFrame
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// How far the user's own message has come. Where there is nothing to tell it takes no room.
Icon {
    id: icon

    required property BubbleInputs bubble
    readonly property string status: bubble.message.status
    readonly property bool shown: bubble.isOutgoing && (!bubble.isSelfChat || status === "sending" || status === "failed")
    // The mark of a message that did not go out sends it again.
    readonly property bool resends: shown && status === "failed" && bubble.interactive

    objectName: "status-" + status
    visible: shown
    size: Theme.fontSubtitle
    width: shown ? size : 0
    color: bubble.metaColor
    name: !shown || status === "sending" ? "" : status === "sent" ? "check" : status === "failed" ? "error_outline" : "done_all"
    Accessible.ignored: !visible
    Accessible.name: status === "sending" ? Texts.pick("发送中", "傳送中", "Sending")
        : status === "failed" ? Texts.pick("发送失败", "發送失敗", "Not sent")
        : status === "read" ? Texts.get("message_read") : Texts.get("sent")

    Binding on color {
        when: icon.status === "read" || icon.status === "failed"
        value: icon.status === "read" ? BubbleFrameStyle.readTick : Theme.error
    }
    Loader {
        anchors.centerIn: parent
        active: icon.shown && icon.status === "sending"
        sourceComponent: Spinner { size: 14; thickness: 1.5; color: icon.color }
    }
    Loader {
        // Larger than the mark, which is hard to hit.
        anchors.fill: parent
        anchors.margins: -Theme.spaceXs
        active: icon.resends
        sourceComponent: MouseArea {
            objectName: "resendMark"
            cursorShape: Qt.PointingHandCursor
            Accessible.role: Accessible.Button
            Accessible.ignored: !visible
            Accessible.name: Texts.get("resend")
            Accessible.onPressAction: icon.bubble.resendRequested()
            onClicked: icon.bubble.resendRequested()
        }
    }
}
