import QtQuick
import Jorvex.Composer
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// Shows a recording under way, and the two places to let go other than to send. It takes no pointer events.
Rectangle {
    id: panel

    required property HoldToTalk voice

    component Zone: Rectangle {
        id: zone

        property string icon
        property string label
        property bool aimedAt
        property color fill

        height: 60
        radius: Theme.radiusL
        color: aimedAt ? fill : ComposerStyle.recordZone
        Behavior on color { ColorAnimation { duration: 110 } }

        Row {
            anchors.centerIn: parent
            spacing: Theme.spaceM

            Icon { anchors.verticalCenter: parent.verticalCenter; name: zone.icon; size: Theme.fontTitleLarge; color: Theme.onFill }
            Label { text: zone.label; size: Theme.fontBodyLarge; color: Theme.onFill }
        }
    }

    objectName: "voicePanel"
    height: 156
    radius: 18
    color: ComposerStyle.recordPanel
    Component.onCompleted: voice.setZones(cancel, transcribe)

    Row {
        y: 14
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spaceMl

        Icon { anchors.verticalCenter: parent.verticalCenter; name: "mic"; color: ComposerStyle.recordLevel }
        Label { text: panel.voice.elapsed; size: Theme.fontTitleLarge; weight: Font.Medium; color: Theme.onFill }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 45
            height: 5
            radius: 2.5
            color: ComposerStyle.recordLevelTrack

            Rectangle { width: 45 * panel.voice.level; height: 5; radius: 2.5; color: ComposerStyle.recordLevel }
        }
    }
    CenteredLabel { y: 50; text: panel.voice.hint; size: Theme.fontNote; color: ComposerStyle.recordHint; maximumLineCount: 1 }
    Zone {
        id: cancel
        x: 14
        y: 82
        width: (panel.width - 38) / 2
        icon: "close"
        label: Texts.get("cancel")
        fill: ComposerStyle.recordCancel
        aimedAt: panel.voice.target === HoldToTalk.Cancel
    }
    Zone {
        id: transcribe
        x: panel.width - width - 14
        y: cancel.y
        width: cancel.width
        icon: "text_fields"
        label: Texts.pick("转文字", "轉文字", "To text")
        fill: ComposerStyle.recordTranscribe
        aimedAt: panel.voice.target === HoldToTalk.Transcribe
    }
}
