import QtQuick
import Jorvex.ChatAppearance
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// How conversations look: every conversation's, or with `chat_id` one group's on this device alone.
PreferencePage {
    id: page

    property bool embedded: false

    objectName: "chatSettingsPage"
    title: Texts.get("chat_settings")
    bar.visible: !embedded
    color: embedded ? Theme.background : PreferenceSurface.canvas

    ChatSettingsPageState { id: state }

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 680
        verticalPadding: Theme.spaceM

        PreferenceCaption { visible: !state.roomMode; text: Texts.get("messages") }
        PreferenceGroup {
            visible: !state.roomMode

            PreferenceSwitchRow {
                objectName: "messagePreviewSwitch"
                title: Texts.get("message_preview")
                subtitle: Texts.get("show_message_in_notification")
                selected: state.showPreview
                onClicked: state.setShowPreview(!state.showPreview)
            }
        }
        PreferenceCaption {
            text: state.roomMode ? Texts.pick("仅在本机当前群聊生效", "僅在本機目前群聊生效", "Only for this group on this device")
                                 : Texts.get("appearance")
        }
        PreferenceGroup {
            PreferenceRow {
                objectName: "chatBackgroundRow"
                title: Texts.get("chat_background")
                value: Texts.get("custom_chat_background")
                trailing: ChatBackgroundView {
                    width: 32
                    height: 32
                    radius: Theme.radiusM
                    background: state.appearance ? state.appearance.background : ({})
                }
                onClicked: Nav.open(page.withChat("/settings/chat-background"))
            }
            PreferenceRow {
                objectName: "bubbleColorRow"
                title: Texts.get("bubble_color")
                value: Texts.get("default")
                trailing: Row {
                    spacing: Theme.spaceXs

                    Swatch { color: state.appearance ? state.appearance.incomingColor : "transparent" }
                    Swatch { color: state.appearance ? state.appearance.outgoingColor : "transparent" }
                }
                onClicked: Nav.open(page.withChat("/settings/bubble-colors"))
            }
            PreferenceRow {
                objectName: "fontSizeRow"
                title: Texts.get("font_size")
                value: state.fontSizeText
                onClicked: Nav.open(page.withChat("/settings/font-size"))
            }
        }
        Item { width: 1; height: 32 }
    }

    function withChat(address) {
        return state.roomMode ? `${address}?chat_id=${encodeURIComponent(state.chatId)}` : address
    }

    component Swatch: Rectangle {
        width: 24
        height: 24
        radius: 12
        border.width: 1
        border.color: PreferencesStyle.swatchBorder
    }
}
