import QtQuick
import Jorvex.Messages
import Jorvex.Viewer

// The picture of a message that the conversation's viewer does not page through.
ViewerShell {
    id: page

    required property messageItem message

    ChatImagePreview { anchors.fill: parent; message: page.message }
}
