import QtQuick
import Jorvex.FileAssistant
import Jorvex.Theme
import Jorvex.Views

// The text of a new note, and the buttons that pick a picture or a video, pick a file, and send.
Rectangle {
    id: composer

    required property FileAssistantPageState assistant
    property bool embedded: false
    property alias text: field.text

    implicitHeight: field.height + 2 * Theme.spaceM
    color: Theme.surface

    Row {
        id: tools
        anchors { left: parent.left; leftMargin: Theme.spaceS; bottom: parent.bottom; bottomMargin: Theme.spaceM }

        IconButton {
            objectName: "fileAssistantMedia"
            visible: !composer.embedded
            iconName: "photo_library"
            tip: "选择图片或视频"
            enabled: composer.assistant.mayCompose
            onClicked: composer.assistant.chooseMedia()
        }
    }
    TextBox {
        id: field
        objectName: "fileAssistantField"
        anchors { left: tools.right; leftMargin: Theme.spaceS; right: buttons.left; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
        minLines: 1
        maxLines: 4
        size: Theme.fontBody
        placeholderText: "输入消息"
        enabled: composer.assistant.mayCompose
        editor.Keys.onReturnPressed: event => {
            // On the desktop panel Enter sends, once the input method has nothing uncommitted.
            if (composer.embedded && !(event.modifiers & Qt.ShiftModifier) && field.editor.preeditText === "")
                composer.assistant.send(field.text);
            else
                event.accepted = false;
        }
    }
    Row {
        id: buttons
        anchors { right: parent.right; rightMargin: Theme.spaceM; bottom: parent.bottom; bottomMargin: Theme.spaceM }
        spacing: Theme.spaceXs

        IconButton {
            objectName: "fileAssistantFile"
            iconName: "attach_file"
            tip: "选择文件"
            enabled: composer.assistant.mayCompose
            onClicked: composer.assistant.chooseFile()
        }
        FilledButton {
            objectName: "fileAssistantSend"
            anchors.verticalCenter: parent.verticalCenter
            text: "发送"
            enabled: (!composer.assistant.busy && composer.assistant.queued)
                     || (composer.assistant.mayCompose && field.text.trim() !== "")
            onClicked: composer.assistant.send(field.text)
        }
    }
}
