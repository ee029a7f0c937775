import QtQuick
import Jorvex.About
import Jorvex.I18n
import Jorvex.Views

TextButton {
    id: button

    required property AboutState about

    objectName: "about-check-update"
    enabled: !about.checking
    opacity: 1
    leftPadding: about.checking ? 36 : 12
    iconName: about.checking ? "" : "system_update_alt"
    text: about.checking ? Texts.pick("检查中…", "檢查中…", "Checking…") : Texts.pick("检查更新", "檢查更新", "Check for updates")
    onClicked: about.checkForUpdates()

    Spinner { x: 12; anchors.verticalCenter: parent.verticalCenter; visible: button.about.checking; size: 16 }
}
