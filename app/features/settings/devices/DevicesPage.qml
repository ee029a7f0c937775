import QtQuick
import Jorvex.I18n
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

// The devices on which the account is signed in, and the ways to sign them out.
PreferencePage {
    id: page

    // In the shell's settings panel, which gives the page its frame and title.
    property bool embedded: false

    objectName: "DevicesPage"
    title: Texts.get("devices")
    bar.visible: !embedded
    color: SettingsStyle.devicesCanvas

    DevicesPageState { id: devices }

    Spinner { anchors.centerIn: parent; visible: devices.loading }
    ScrollColumn {
        anchors.fill: parent
        visible: !devices.loading
        maxContentWidth: 680
        verticalPadding: Theme.spaceM
        spacing: Theme.spaceS

        Header { text: Texts.get("current_device") }
        PreferenceGroup {
            PreferenceRow {
                objectName: "currentDevice"
                inert: true
                iconName: "computer"
                title: devices.currentTitle
                subtitle: devices.currentSubtitle

                trailing: Rectangle {
                    width: online.width + 24
                    height: online.height + 8
                    radius: height / 2
                    color: SettingsStyle.onlineChip

                    Rectangle { x: 8; anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: SettingsStyle.onlineDot }
                    Label { id: online; x: 18; anchors.verticalCenter: parent.verticalCenter; text: Texts.get("online_now"); size: Theme.fontCaption; color: SettingsStyle.online }
                }
            }
        }
        Header { text: Texts.get("link_new_device") }
        PreferenceGroup {
            PreferenceRow {
                iconName: "qr_code_scanner"
                title: Texts.get("scan_qr_code")
                titleColor: Theme.accentText
                subtitle: Texts.get("login_to_other_device")
                onClicked: devices.scan()
            }
        }
        PreferenceCaption { text: Texts.get("scan_qr_code_hint") }
        Header {
            text: Texts.get("active_sessions")
            count: devices.otherCountText

            // Where a phone pulls the list down.
            IconButton {
                objectName: "refreshDevices"
                anchors { right: parent.right; rightMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
                width: 28
                height: 28
                iconName: "refresh"
                iconSize: Theme.fontSubtitle
                iconColor: PreferenceSurface.muted
                enabled: !devices.refreshing
                tip: Texts.get("refresh")
                onClicked: devices.refresh()
            }
        }
        PreferenceGroup {
            Column {
                width: parent.width
                visible: devices.otherCount === 0
                topPadding: Theme.spaceXl
                bottomPadding: Theme.spaceXl
                spacing: Theme.spaceS

                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "devices"; size: 40; color: PreferenceSurface.muted }
                CenteredLabel { width: parent.width; text: Texts.get("no_other_devices"); color: PreferenceSurface.muted }
            }
            Repeater {
                model: devices.others

                PreferenceRow {
                    required property deviceRow row

                    objectName: "device-" + row.deviceId
                    iconName: row.icon
                    title: row.title
                    subtitle: row.subtitle
                    showChevron: false
                    enabled: !devices.busy
                    onClicked: devices.end(row.deviceId)

                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.RightButton
                        enabled: !devices.busy
                        onPressed: mouse => devices.offerEnd(parent.row.deviceId, mapToItem(null, mouse.x, mouse.y))
                    }

                    trailing: IconButton {
                        iconName: "close"
                        iconColor: PreferenceSurface.muted
                        tip: Texts.get("terminate")
                        // Every device's button reads the same: a reader is told which device it signs out.
                        Accessible.name: `${tip}: ${row.title}` + (row.subtitle ? ` · ${row.subtitle}` : "")
                        enabled: !devices.busy
                        onClicked: devices.end(row.deviceId)
                    }
                }
            }
        }
        PreferenceCaption { text: Texts.get("suspicious_device_hint") }
        PreferenceGroup {
            visible: devices.otherCount > 0

            Action { objectName: "endAllDevices"; iconName: "cleaning_services"; text: Texts.get("terminate_all_other_devices"); textColor: SettingsStyle.endAll; enabled: !devices.busy; onClicked: devices.endAll() }
        }
        PreferenceGroup {
            Action {
                objectName: "logoutHere"
                iconName: "logout"
                text: devices.loggingOut ? Texts.get("logging_out") : Texts.get("logout")
                textColor: SettingsStyle.danger
                enabled: !devices.loggingOut
                onClicked: devices.logout()
            }
        }
        PreferenceCaption { text: Texts.get("logout_hint") }
    }

    component Header: Item {
        property alias text: title.text
        property alias count: end.text

        width: parent.width
        height: title.height + Theme.spaceS

        Label { id: title; x: 15; anchors.bottom: parent.bottom; size: Theme.fontNote; color: PreferenceSurface.muted }
        Label { id: end; anchors { right: parent.right; rightMargin: 44; bottom: parent.bottom } size: Theme.fontNote; color: PreferenceSurface.muted }
    }
    component Action: TextButton {
        width: parent.width
        height: 52
        radius: 0
        weight: Font.DemiBold
        iconSize: Theme.fontSubtitleLarge
    }
}
