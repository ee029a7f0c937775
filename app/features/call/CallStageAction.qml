import QtQuick
import Jorvex.Call
import Jorvex.Theme
import Jorvex.Views

// The wide pill of the call screens: red for ending and declining, blue for answering.
Pressable {
    id: action

    property bool primary: false

    implicitWidth: 111
    implicitHeight: 48
    radius: height / 2
    tinted: false
    opacity: enabled ? 1 : Theme.disabledOpacity
    background: Rectangle {
        radius: action.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: action.primary ? CallStyle.answerFrom : CallStyle.endFrom }
            GradientStop { position: 1; color: action.primary ? CallStyle.answerTo : CallStyle.endTo }
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: CallStyle.text
            opacity: action.down ? 0.18 : action.hovered ? 0.08 : 0
        }
    }
    contentItem: Label {
        text: action.text
        color: CallStyle.text
        size: Theme.fontBodyLarge
        weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
