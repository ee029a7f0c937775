import QtQuick
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The tones of one kind: the round button plays a tone, the row chooses it.
PreferenceSheet {
    id: sheet

    required property int kind
    required property NotificationSettingsPageState page

    objectName: "toneSheet"
    header: page.toneTitles[kind] ?? ""
    implicitWidth: 480

    PreferenceCaption { text: Texts.get("tap_to_preview") }
    Repeater {
        model: sheet.page.toneChoices[sheet.kind] ?? []

        Pressable {
            id: tone

            required property var modelData

            objectName: "tone-" + modelData.name
            width: parent.width
            height: 56
            text: modelData.label
            accessibleCheckable: true
            accessibleChecked: modelData.chosen
            onClicked: Nav.close(modelData.name)

            Pressable {
                objectName: "preview-" + tone.modelData.name
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                radius: 16
                enabled: tone.modelData.plays
                color: tone.modelData.plays ? PreferencesStyle.accentTint : PreferencesStyle.mutedTint
                text: Texts.pick("试听 ", "試聽 ", "Play ") + tone.modelData.label
                // A tone without a sound lets the click through to its row.
                onClicked: sheet.page.preview(tone.modelData.name)

                Icon {
                    anchors.centerIn: parent
                    name: tone.modelData.plays ? "play_arrow" : "volume_off"
                    size: Theme.fontTitle
                    color: tone.modelData.plays ? Theme.accent : Theme.faintText
                }
            }
            Label {
                anchors { left: parent.left; leftMargin: 59; right: mark.left; rightMargin: Theme.spaceM
                          verticalCenter: parent.verticalCenter }
                text: tone.modelData.label
                size: Theme.fontSubtitle
                color: PreferenceSurface.ink
            }
            Icon {
                id: mark
                anchors { right: parent.right; rightMargin: 15; verticalCenter: parent.verticalCenter }
                visible: tone.modelData.chosen
                name: "check_circle"
                size: Theme.fontTitleLarge
                color: Theme.accent
            }
        }
    }
}
