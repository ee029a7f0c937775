import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme

// What stands behind an address or a panel that nothing is registered for.
PageScaffold {
    id: page

    // In a pane of the home shell, which is home already.
    property bool embedded: false

    bar.color: "transparent"
    color: embedded ? Theme.surface : Theme.background

    MobileStatusView {
        anchors { fill: parent; bottomMargin: Theme.barHeight }
        icon: "link_off"
        title: Texts.pick("页面不存在", "頁面不存在", "Page not found")
        action: OutlinedButton {
            visible: !page.embedded || Nav.canGoBack
            text: Texts.pick("返回首页", "返回首頁", "Back to home")
            onClicked: page.embedded ? Nav.close() : Nav.go("/home")
        }
    }
}
