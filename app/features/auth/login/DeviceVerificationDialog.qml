import QtQuick
import Jorvex.Auth
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Sms
import Jorvex.Theme
import Jorvex.Views

DialogFrame {
    icon: "phonelink_lock"
    title: Texts.pick("新设备登录验证", "新裝置登入驗證", "New Device Verification")
    Keys.onEscapePressed: if (!verification.submitting) Nav.close()

    DeviceVerificationState { id: verification }

    Label {
        width: parent.width
        text: Texts.pick("请输入短信验证码完成设备验证", "請輸入簡訊驗證碼完成裝置驗證",
                         "Enter the SMS verification code to complete device verification")
        color: Theme.secondaryText
        wrapMode: Text.Wrap
    }
    DigitsField {
        id: code
        objectName: "deviceCode"
        focus: true
        size: Theme.fontTitle
        maximumLength: 6
        horizontalAlignment: TextInput.AlignHCenter
        font.letterSpacing: 8
        placeholderText: Texts.pick("6位验证码", "6 位驗證碼", "6-digit code")
        onAccepted: verification.verify(text)
    }
    CenteredLabel { text: verification.error; size: Theme.fontNote; color: Theme.error }

    buttons: [
        TextButton {
            verticalPadding: 9
            text: Texts.get("cancel")
            textColor: Theme.secondaryText
            enabled: !verification.submitting
            onClicked: Nav.close()
        },
        FilledButton {
            text: Texts.pick("验证", "驗證", "Verify")
            busy: verification.submitting
            onClicked: verification.verify(code.text)
        }
    ]
}
