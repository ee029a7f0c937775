import QtQuick
import Jorvex.Auth
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Sms
import Jorvex.Theme
import Jorvex.Views

AuthDesktopLayout {
    title: Texts.pick("找回账号密码", "找回帳號密碼", "Recover Account Password")
    showBack: true
    transientHeight: messageLine.height
    Nav.interceptsBack: true

    ForgotPasswordPageState {
        id: reset
        phone: phone.text
        code: code.text
        newPassword: password.text
        repeatedPassword: repeated.text
    }

    Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "lock_reset"; size: 44; color: Theme.accentText }
    CenteredLabel { topPadding: Theme.spaceS; text: Texts.pick("重置登录密码", "重置登入密碼", "Reset Login Password"); size: Theme.fontTitleLarge; weight: Font.Bold }
    CenteredLabel {
        text: Texts.pick("使用已绑定手机号接收验证码", "使用已綁定手機號接收驗證碼", "Use your bound phone number to receive the verification code")
        size: Theme.fontNote
        color: Theme.secondaryText
    }
    Column {
        width: parent.width
        topPadding: 18
        bottomPadding: 14
        spacing: Theme.spaceMl

        DigitsField {
            id: phone
            objectName: "phone"
            focus: true
            iconName: "smartphone"
            maximumLength: 11
            placeholderText: Texts.pick("手机号", "手機號", "Phone Number")
            onAccepted: code.forceActiveFocus()
        }
        SmsCodeField {
            id: code
            objectName: "code"
            code: reset.sms
            sendLabel: Texts.pick("获取验证码", "獲取驗證碼", "Send Code")
            placeholderText: Texts.pick("短信验证码", "短信驗證碼", "SMS Verification Code")
            onSendRequested: reset.sendCode()
            onAccepted: password.forceActiveFocus()
        }
        NewPassword {
            id: password
            objectName: "newPassword"
            placeholderText: Texts.pick("新密码（6-20位）", "新密碼（6-20位）", "New password (6-20 chars)")
            KeyNavigation.tab: repeated
            onAccepted: repeated.forceActiveFocus()
        }
        NewPassword {
            id: repeated
            objectName: "repeatedPassword"
            placeholderText: Texts.pick("确认新密码", "確認新密碼", "Confirm new password")
            onAccepted: reset.submit()
        }
    }
    AuthErrorLine { id: messageLine; objectName: "messageLine"; text: reset.message; color: reset.messageIsError ? Theme.error : Theme.accentText }
    AuthButton { text: Texts.pick("重置密码", "重置密碼", "Reset Password"); busy: reset.submitting; onClicked: reset.submit() }
    Item { width: 1; height: 8 }
    AuthLink {
        anchors.horizontalCenter: parent.horizontalCenter
        text: Texts.pick("返回登录", "返回登入", "Back to Login")
        onClicked: Nav.back()
    }

    component NewPassword: PasswordField {
        width: parent.width
        height: 46
        iconName: "lock"
        maximumLength: 20
    }
}
