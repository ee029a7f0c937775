import QtQuick
import Jorvex.Auth
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

AuthDesktopLayout {
    title: Texts.pick("注册账号", "註冊帳號", "Create Account")
    showBack: true
    Nav.interceptsBack: true

    RegisterPageState { id: registration }

    Label {
        width: parent.width
        bottomPadding: Theme.spaceS
        text: registration.atProfileStep ? Texts.pick("第 2 步 · 资料", "第 2 步 · 資料", "Step 2 · Profile")
                                         : Texts.pick("第 1 步 · 账号", "第 1 步 · 帳號", "Step 1 · Account")
        size: Theme.fontSmall
        weight: Font.DemiBold
        color: Theme.accentText

        Label { anchors.right: parent.right; text: Texts.pick("共 2 步", "共 2 步", "2 steps"); size: Theme.fontSmall; color: Theme.secondaryText }
    }
    Rectangle {
        width: parent.width
        height: 3
        radius: 1.5
        color: Theme.divider

        Rectangle {
            property real share: registration.atProfileStep ? 1 : 0.5
            Behavior on share { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }

            width: share * parent.width
            height: parent.height
            radius: parent.radius
            color: Theme.accent
        }
    }
    RegisterAccountStep { form: registration; current: !registration.atProfileStep }
    RegisterProfileStep { form: registration; current: registration.atProfileStep }
    Item { width: 1; height: 8 }
    AuthLink {
        anchors.horizontalCenter: parent.horizontalCenter
        text: Texts.pick("已有账号？去登录", "已有帳號？去登入", "Already registered? Sign in")
        onClicked: Nav.go("/login")
    }
}
