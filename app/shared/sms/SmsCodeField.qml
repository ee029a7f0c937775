import QtQuick
import Jorvex.I18n
import Jorvex.Sms
import Jorvex.Theme
import Jorvex.Views

// The field for an SMS code, with the button that asks for one and then counts down to the next.
DigitsField {
    id: field

    required property SmsCode code
    property string sendLabel: Texts.pick("获取验证码", "獲取驗證碼", "Send code")
    property bool sendable: true

    signal sendRequested

    iconName: "sms"
    maximumLength: 6
    trailing: TextButton {
        objectName: "sendCode"
        size: Theme.fontBody
        horizontalPadding: Theme.spaceM
        text: field.code.secondsLeft > 0 ? `${field.code.secondsLeft}s` : field.sendLabel
        textColor: enabled || busy ? Theme.accentText : Theme.secondaryText
        opacity: 1
        busy: field.code.sending
        enabled: field.sendable && field.code.canSend
        onClicked: field.sendRequested()
    }
}
