import QtQuick
import Jorvex.Auth
import Jorvex.I18n
import Jorvex.Views

// The name and password fields of the sign-in page, and the links below them.
Column {
    id: fields

    required property LoginPageState form

    FieldCaption { id: nameCaption; text: fields.form.byPhone ? Texts.get("mobile_number") : Texts.get("username_label") }
    MobileAuthField {
        objectName: "username"
        focus: true
        text: fields.form.username
        maximumLength: 20
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhPreferLatin
        accessibleName: nameCaption.text
        onTextEdited: fields.form.username = text
        onAccepted: password.forceActiveFocus()
        trailing: AuthLink {
            enabled: !fields.form.loading
            text: fields.form.byPhone ? Texts.pick("用账号", "用帳號", "Username") : Texts.pick("用手机号", "用手機號", "Phone")
            onClicked: fields.form.switchIdentity()
        }
    }
    FieldCaption { id: passwordCaption; text: Texts.get("password_label") }
    AuthPasswordField {
        id: password
        objectName: "password"
        text: fields.form.password
        accessibleName: passwordCaption.text
        onTextEdited: fields.form.password = text
        onAccepted: fields.form.submit()
    }
    Item {
        width: parent.width
        height: 40

        AuthLink {
            x: -6
            anchors.verticalCenter: parent.verticalCenter
            enabled: !fields.form.loading
            iconName: "qr_code_2"
            text: Texts.pick("扫码登录", "掃碼登入", "QR login")
            onClicked: fields.form.qrMode = true
        }
        AuthLink {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: Texts.pick("忘记密码", "忘記密碼", "Forgot password")
            onClicked: fields.form.forgotPassword()
        }
    }
}
