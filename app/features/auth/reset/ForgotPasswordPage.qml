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
    transientHeight: messageLine.growth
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
        topPadding: Theme.spaceTiny
        bottomPadding: 6

        FieldCaption { id: phoneCaption; text: Texts.get("mobile_number") }
        DigitsField {
            id: phone
            objectName: "phone"
            focus: true
            underlined: true
            iconName: "smartphone"
            maximumLength: 11
            placeholderText: Texts.pick("手机号", "手機號", "Phone Number")
            accessibleName: phoneCaption.text
            onAccepted: code.forceActiveFocus()
        }
        FieldCaption { id: codeCaption; text: Texts.get("verification_code") }
        SmsCodeField {
            id: code
            objectName: "code"
            code: reset.sms
            underlined: true
            sendLabel: Texts.pick("获取验证码", "獲取驗證碼", "Send Code")
            placeholderText: Texts.pick("短信验证码", "短信驗證碼", "SMS Verification Code")
            accessibleName: codeCaption.text
            onSendRequested: reset.sendCode()
            onAccepted: password.forceActiveFocus()
        }
        FieldCaption { id: passwordCaption; text: Texts.pick("新密码", "新密碼", "New password") }
        NewPassword {
            id: password
            objectName: "newPassword"
            placeholderText: Texts.pick("新密码（6-20位）", "新密碼（6-20位）", "New password (6-20 chars)")
            accessibleName: passwordCaption.text
            KeyNavigation.tab: repeated
            onAccepted: repeated.forceActiveFocus()
        }
        FieldCaption { id: repeatedCaption; text: Texts.pick("确认新密码", "確認新密碼", "Confirm new password") }
        NewPassword {
            id: repeated
            objectName: "repeatedPassword"
            placeholderText: Texts.pick("再次输入新密码", "再次輸入新密碼", "Re-enter new password")
            accessibleName: repeatedCaption.text
            onAccepted: reset.submit()
        }
    }
    FormMessage { id: messageLine; objectName: "messageLine"; text: reset.message; color: reset.messageIsError ? Theme.error : Theme.accentText }
    AuthButton { text: Texts.pick("重置密码", "重置密碼", "Reset Password"); busy: reset.submitting; onClicked: reset.submit() }
    Item { width: 1; height: 8 }
    AuthLink {
        anchors.horizontalCenter: parent.horizontalCenter
        text: Texts.pick("返回登录", "返回登入", "Back to Login")
        onClicked: Nav.back()
    }

    component NewPassword: AuthPasswordField {
        iconName: "lock"
        maximumLength: 20
    }
}
