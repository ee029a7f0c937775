import QtQuick
import Jorvex.Attachments
import Jorvex.BubbleFrame
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

BubbleShape {
    id: root

    readonly property color ink: AttachmentStyle.voiceInk
    readonly property color accent: AttachmentStyle.voiceAccent
    readonly property real rowEnd: transcript.available ? textButton.x + textButton.width + 6 : meta.x + meta.width + 12

    color: Theme.incomingDefault
    implicitWidth: Math.max(panel.active ? Math.min(280, bubble.maxWidth) : 160, rowEnd)
    implicitHeight: panel.active ? panel.y + panel.height + 10 : 58

    VoicePlayback { id: playback; message: root.bubble.message }
    VoiceTranscript { id: transcript; message: root.bubble.message }

    Pressable {
        objectName: "voiceBubble"
        anchors.fill: parent
        enabled: root.bubble.interactive
        radius: Theme.radiusM
        text: playback.playing ? Texts.pick("暂停语音", "暫停語音", "Pause voice message")
                               : Texts.get("play_voice_message")
        onClicked: playback.toggle()
    }
    Rectangle {
        id: button

        readonly property bool waits: playback.preparing && !playback.playing

        x: 12
        y: 12
        width: 34
        height: 34
        radius: 17
        color: AttachmentStyle.voiceButton

        Icon { anchors.centerIn: parent; visible: !button.waits; name: playback.playing ? "pause" : "play_arrow"; color: Theme.onFill }
        Loader { anchors.centerIn: parent; active: button.waits; sourceComponent: Spinner { size: 16; color: Theme.onFill } }
    }
    VoiceWave {
        id: wave
        x: 56
        y: 10
        width: 90
        height: 21
        progress: playback.progress
        playing: playback.playing
        playedColor: root.accent
        idleColor: AttachmentStyle.voiceWaveIdle

        NumberAnimation on phase { running: wave.playing && Theme.awake; from: 0; to: 1; duration: 600; loops: Animation.Infinite }
    }
    Label { id: time; objectName: "voiceTime"; x: wave.x; y: 34; height: 16; text: playback.timeText; size: Theme.fontSmall; color: root.ink }
    MessageMeta {
        id: meta
        x: Math.max(wave.x + wave.width - width, time.x + Math.ceil(time.implicitWidth) + 10)
        y: time.y
        bubble: root.bubble
        color: AttachmentStyle.voiceMeta
        size: Theme.fontCaption
    }
    TextButton {
        id: textButton
        objectName: "voiceText"
        x: meta.x + meta.width + 6
        y: 29 - height / 2
        visible: transcript.available
        enabled: root.bubble.interactive
        horizontalPadding: Theme.spaceM
        size: Theme.fontNote
        textColor: root.accent
        text: [Texts.pick("转文字", "轉文字", "Text"), Texts.get("cancel"), Texts.get("retry"),
               Texts.get("hide_transcript"), Texts.get("hide_transcript")][transcript.stage]
        onClicked: transcript.toggle()
    }
    Loader {
        id: panel
        x: 10
        y: 58
        width: root.width - 20
        active: transcript.stage !== VoiceTranscript.Closed

        sourceComponent: Rectangle {
            implicitHeight: words.implicitHeight
            radius: Theme.radiusM
            color: Theme.fade(root.ink, 0.08)

            Label {
                id: words
                objectName: "transcript"
                width: panel.width
                padding: Theme.spaceM
                color: Theme.fade(root.ink, 0.78)
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                text: transcript.stage === VoiceTranscript.Transcribing ? Texts.pick("正在识别…", "正在識別…", "Transcribing voice...")
                    : transcript.stage === VoiceTranscript.Failed
                        ? Texts.pick("转文字失败，请稍后重试", "轉文字失敗，請稍後重試", "Transcription failed. Please try again.")
                    : transcript.stage === VoiceTranscript.Unavailable
                        ? Texts.pick("语音转文字暂不可用", "語音轉文字暫不可用", "Transcription is not available")
                    : transcript.text || Texts.pick("暂未生成文字", "暫未生成文字", "No transcript yet")
            }
        }
    }
}
