import QtQuick
import Jorvex.Auth
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

AuthDesktopLayout {
    // Enter on a tick of the form signs in, as it does from the password; Space turns the tick. The QR panel has
    // no form, and there Enter turns the tick.
    Keys.onReturnPressed: if (!login.qrMode) login.submit()
    Keys.onEnterPressed: if (!login.qrMode) login.submit()

    LoginPageState { id: login }
    QrLoginState { id: qrLogin; shown: login.qrMode; agreed: login.agreed; autoSignIn: login.autoSignIn }

    Column {
        width: parent.width
        visible: !login.qrMode

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 52
            height: 52
            source: "qrc:/assets/logo.png"
            sourceSize: Qt.size(width * Screen.devicePixelRatio, height * Screen.devicePixelRatio)
        }
        CenteredLabel { topPadding: Theme.spaceMl; text: login.displayName; size: Theme.fontHeadline; weight: Font.Bold; maximumLineCount: 1 }
        CenteredLabel { bottomPadding: Theme.spaceM; text: Texts.get("login_to_account"); size: Theme.fontNote; color: Theme.secondaryText }

        PasswordForm { width: parent.width; form: login }
        FormMessage { text: login.errorText }
    }
    Loader {
        width: parent.width
        active: login.qrMode
        visible: active
        sourceComponent: QrLoginPanel { qr: qrLogin; onDismissed: login.qrMode = false }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spaceXl
        bottomPadding: login.qrMode ? 0 : 10
        enabled: !login.loading && !qrLogin.confirming

        CheckOption {
            visible: !login.qrMode
            clicksOnEnter: false
            text: Texts.pick("记住密码", "記住密碼", "Remember password")
            selected: login.rememberPassword
            onClicked: login.rememberPassword = !selected
        }
        CheckOption {
            clicksOnEnter: login.qrMode
            text: Texts.pick("自动登录", "自動登入", "Auto sign in")
            selected: login.autoSignIn
            onClicked: login.autoSignIn = !selected
        }
    }
    AuthButton {
        objectName: "signIn"
        visible: !login.qrMode
        text: Texts.get("login")
        busy: login.loading
        onClicked: login.submit()
    }

    Item { width: 1; height: 12 }
    MobileAuthAgreement { accepted: login.agreed; clicksOnEnter: login.qrMode; onToggled: login.agreed = !accepted }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: Theme.spaceXs

        TextButton {
            visible: login.canRegister
            size: Theme.fontBody
            text: Texts.get("register_now")
            onClicked: Nav.go("/register")
        }
        TextButton {
            visible: login.hasSavedAccounts
            size: Theme.fontBody
            text: Texts.pick("切换已登录账号", "切換已登入帳號", "Switch account")
            onClicked: login.switchAccount()
        }
    }
}
