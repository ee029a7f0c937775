import QtQuick
import Jorvex.Composer
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// Stands in for the microphone while a recording is being recognised.
Rectangle {
    id: bar

    required property HoldToTalk voice

    implicitWidth: row.width + 4
    implicitHeight: 36
    radius: Theme.radiusM
    color: Theme.field

    Row {
        id: row
        spacing: Theme.spaceS

        IconButton { iconName: "close"; iconSize: Theme.fontTitle; radius: Theme.radiusM; tip: Texts.get("cancel"); onClicked: bar.voice.cancel() }
        Spinner { anchors.verticalCenter: parent.verticalCenter; visible: !bar.voice.recognitionFailed; size: 14 }
        Label {
            height: bar.height
            rightPadding: Theme.spaceS
            text: bar.voice.recognitionFailed ? Texts.pick("未识别", "未識別", "No result")
                                              : Texts.pick("正在识别…", "正在識別…", "Recognizing…")
            size: Theme.fontNote
            color: Theme.secondaryText
            Accessible.role: Accessible.AlertMessage
            Accessible.ignored: !visible
            Accessible.name: text
        }
        Divider { anchors.verticalCenter: parent.verticalCenter; height: 18; color: Theme.outline }
        TextButton {
            anchors.verticalCenter: parent.verticalCenter
            verticalPadding: 5
            size: Theme.fontNote
            text: Texts.pick("发原语音", "發原語音", "Send audio")
            onClicked: bar.voice.sendAudio()
        }
    }
}
