import QtQuick
import Jorvex.Auth
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

AuthDesktopLayout {
    LoginPageState { id: login }

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 52
        height: 52
        source: "qrc:/assets/logo.png"
        sourceSize: Qt.size(width * Screen.devicePixelRatio, height * Screen.devicePixelRatio)
    }
    CenteredLabel { topPadding: 10; text: login.displayName; size: 22; weight: Font.Bold; maximumLineCount: 1 }
    CenteredLabel { bottomPadding: 8; text: Texts.get("login_to_account"); size: 13; color: Theme.secondaryText }

    PasswordForm { width: parent.width; form: login }
    AuthErrorLine { text: login.errorText }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        bottomPadding: 10
        enabled: !login.loading

        CheckOption {
            text: Texts.pick("记住密码", "記住密碼", "Remember password")
            selected: login.rememberPassword
            onClicked: login.rememberPassword = !selected
        }
        CheckOption {
            text: Texts.pick("自动登录", "自動登入", "Auto sign in")
            selected: login.autoSignIn
            onClicked: login.autoSignIn = !selected
        }
    }
    FilledButton {
        objectName: "signIn"
        width: parent.width
        height: 46
        size: 16
        text: Texts.get("login")
        busy: login.loading
        onClicked: login.submit()
    }

    Item { width: 1; height: 12 }
    MobileAuthAgreement { accepted: login.agreed; onToggled: login.agreed = !accepted }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 4

        TextButton {
            visible: login.canRegister
            size: 14
            text: Texts.get("register_now")
            onClicked: Nav.go("/register")
        }
    }
}
