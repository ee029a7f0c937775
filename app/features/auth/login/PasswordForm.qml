import QtQuick
import Jorvex.Auth
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The name and password fields of the sign-in page, and the links below them.
Column {
    id: fields

    required property LoginPageState form

    Caption { id: nameCaption; text: fields.form.byPhone ? Texts.pick("手机号", "手機號", "Phone number") : Texts.get("username_label") }
    MobileAuthField {
        objectName: "username"
        height: 38
        focus: true
        text: fields.form.username
        maximumLength: 20
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhPreferLatin
        Accessible.name: nameCaption.text
        KeyNavigation.tab: password
        onTextEdited: fields.form.username = text
        onAccepted: password.forceActiveFocus()
        trailing: TextButton {
            size: 13
            horizontalPadding: 8
            verticalPadding: 5
            enabled: !fields.form.loading
            text: fields.form.byPhone ? Texts.pick("用账号", "用帳號", "Username") : Texts.pick("用手机号", "用手機號", "Phone")
            onClicked: fields.form.switchIdentity()
        }
    }
    Caption { id: passwordCaption; text: Texts.get("password_label") }
    MobileAuthField {
        id: password

        property bool obscured: true

        objectName: "password"
        height: 38
        text: fields.form.password
        echoMode: obscured ? TextInput.Password : TextInput.Normal
        Accessible.name: passwordCaption.text
        onTextEdited: fields.form.password = text
        onAccepted: fields.form.submit()
        trailing: IconButton {
            width: 32
            height: 32
            iconName: password.obscured ? "visibility_off" : "visibility"
            iconSize: 18
            iconColor: Theme.secondaryText
            tip: password.obscured ? Texts.pick("显示密码", "顯示密碼", "Show password") : Texts.pick("隐藏密码", "隱藏密碼", "Hide password")
            onClicked: password.obscured = !password.obscured
        }
    }
    Item {
        width: parent.width
        height: 40

        TextButton {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            size: 13
            horizontalPadding: 6
            verticalPadding: 5
            text: Texts.pick("忘记密码", "忘記密碼", "Forgot password")
            onClicked: fields.form.forgotPassword()
        }
    }

    component Caption: Label {
        topPadding: 12
        leftPadding: 2
        size: 11
        weight: Font.DemiBold
        color: Theme.secondaryText
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 0.6
    }
}
