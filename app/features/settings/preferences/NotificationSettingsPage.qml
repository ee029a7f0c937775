import QtQuick
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Theme
import Jorvex.Views

// Which notifications show, what they say, and which tones and vibrations go with them.
PreferencePage {
    id: page

    property bool embedded: false

    objectName: "notificationSettingsPage"
    title: Texts.get("notifications_and_sounds")
    bar.visible: !embedded
    color: embedded ? Theme.background : PreferenceSurface.canvas

    NotificationSettingsPageState { id: notices }

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 680
        verticalPadding: Theme.spaceM

        PreferenceCaption { text: Texts.get("message_notifications") }
        PreferenceGroup {
            Switch { field: "messageNotification"; title: Texts.get("private_messages") }
            Switch { field: "groupNotification"; title: Texts.get("group_messages") }
            Switch { field: "channelNotification"; title: Texts.get("channel_messages") }
            Switch {
                field: "momentNotification"
                title: Texts.get("moment_notifications")
                subtitle: Texts.get("likes_comments_replies")
            }
        }
        PreferenceCaption { text: Texts.get("notification_content") }
        PreferenceGroup {
            Switch {
                field: "showPreview"
                title: Texts.get("show_message_preview")
                subtitle: Texts.get("show_message_in_notification")
            }
        }
        PreferenceCaption { text: Texts.get("sound_and_vibration") }
        PreferenceGroup {
            Switch { field: "soundEnabled"; title: Texts.get("notification_sound") }
            Tone { kind: 0 }
            Tone { kind: 1 }
            Tone { kind: 2 }
            PreferenceCaption {
                text: Texts.pick("以上铃声用于应用内提醒。锁屏和后台通知、系统来电界面的铃声由系统管理。",
                                 "以上鈴聲用於應用程式內提醒。鎖定畫面、背景通知及系統來電鈴聲由系統管理。",
                                 "These tones apply in the app. Your device manages background, lock screen and system call sounds.")
            }
            Switch {
                field: "momentSound"
                title: Texts.get("moment_sound")
                subtitle: Texts.get("likes_comments_play_sound")
            }
            Switch { field: "vibrateEnabled"; title: Texts.get("vibration") }
        }
        PreferenceCaption { text: Texts.get("in_app_notifications") }
        PreferenceGroup {
            Switch { field: "inAppSound"; title: Texts.get("in_app_sound") }
            Switch { field: "inAppVibrate"; title: Texts.get("in_app_vibration") }
        }
        Item { width: 1; height: Theme.spaceL }
        PreferenceGroup {
            PreferenceRow {
                objectName: "resetNotifications"
                title: Texts.get("reset_all_notification_settings")
                titleColor: Theme.error
                showChevron: false
                onClicked: notices.reset()
            }
        }
        Item { width: 1; height: 32 }
    }

    component Switch: PreferenceSwitchRow {
        required property string field

        objectName: field + "Switch"
        selected: notices.switches[field] ?? true
        onClicked: notices.setSwitch(field, !selected)
    }
    component Tone: PreferenceRow {
        required property int kind

        objectName: "toneRow" + kind
        title: notices.toneTitles[kind] ?? ""
        value: notices.toneLabels[kind] ?? ""
        onClicked: notices.chooseTone(kind)
    }
}
