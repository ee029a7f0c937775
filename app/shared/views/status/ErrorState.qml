import QtQuick
import Jorvex.I18n

MobileStatusView {
    id: view

    signal retry

    isError: true
    icon: "cloud_off"
    title: Texts.get("load_failed")
    action: OutlinedButton {
        iconName: "refresh"
        text: Texts.get("retry")
        onClicked: view.retry()
    }
}
