import QtQuick
import Jorvex.Attachments
import Jorvex.BubbleFrame
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

BubbleShape {
    id: root

    implicitWidth: Math.min(256, bubble.maxWidth)
    implicitHeight: Math.max(tile.height, details.y + details.height - 10) + 20

    FileBubbleState { id: file; message: root.bubble.message }

    Rectangle {
        id: tile
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        radius: Theme.radiusMl
        color: Theme.fade(file.tint, 0.15)

        SequentialAnimation on scale {
            running: file.downloading && Theme.awake
            loops: Animation.Infinite
            alwaysRunToEnd: true
            NumberAnimation { to: 1.1; duration: 1500; easing.type: Easing.InOutQuad }
            NumberAnimation { to: 1; duration: 1500; easing.type: Easing.InOutQuad }
        }

        Icon {
            anchors.centerIn: parent
            name: file.downloading ? "arrow_downward" : file.icon
            size: file.progress >= 0 ? Theme.fontTitle : 26
            color: file.tint
        }
        Loader {
            anchors { fill: parent; margins: 5 }
            active: file.progress >= 0
            sourceComponent: ProgressRing { value: file.progress; color: file.tint; trackColor: Theme.fade(file.tint, 0.2) }
        }
        Rectangle {
            objectName: "downloaded"
            anchors { right: parent.right; bottom: parent.bottom; margins: -3 }
            width: 16
            height: 16
            radius: Theme.radiusM
            visible: file.downloaded
            color: Theme.success

            Icon { anchors.centerIn: parent; name: "check"; size: Theme.fontSmall; color: Theme.onFill }
        }
    }
    Label {
        id: name
        x: tile.x + tile.width + 10
        y: 12
        width: root.width - x - 10
        text: root.bubble.message.fileName || Texts.get("file")
        weight: Font.Medium
        color: root.bubble.ink
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }
    Row {
        id: details
        x: name.x
        y: name.y + name.height + 4

        Label { visible: file.progress >= 0; text: Math.round(100 * file.progress) + "%  "; size: Theme.fontSmall; color: file.tint }
        Label { text: ChatMedia.formatFileSize(root.bubble.message.mediaSize); size: Theme.fontSmall; color: Theme.fade(root.bubble.ink, 0.7) }
    }
    MessageMeta { x: root.width - width - 10; anchors.verticalCenter: details.verticalCenter; bubble: root.bubble }
    Pressable {
        objectName: "fileBubble"
        anchors.fill: parent
        enabled: root.bubble.interactive
        radius: Theme.radiusM
        text: name.text
        onClicked: file.activate()
    }
}
