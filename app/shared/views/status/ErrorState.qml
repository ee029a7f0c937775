import QtQuick
import Jorvex.I18n

MobileStatusView {
    id: view

    signal retry

    isError: true
    icon: "cloud_off"
    title: Texts.pick("加载失败", "載入失敗", "Load failed")
    action: OutlinedButton {
        iconName: "refresh"
        text: Texts.pick("重试", "重試", "Retry")
        onClicked: view.retry()
    }
}
