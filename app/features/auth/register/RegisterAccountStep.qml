import QtQuick
import Jorvex.Auth
import Jorvex.I18n
import Jorvex.Sms
import Jorvex.Theme
import Jorvex.Views

RegisterStep {
    id: step

    readonly property int availability: form.usernameCheck.availability

    title: Texts.pick("创建账号", "建立帳號", "Create account")
    subtitle: Texts.pick("开启你的旅程", "開啟你的旅程", "Start your journey")
    firstField: form.byPhone ? phone : username

    Row {
        width: parent.width
        topPadding: Theme.spaceS
        spacing: Theme.spaceM
        visible: step.form.offersBothIdentities
        enabled: !step.form.loading

        Segment { text: Texts.pick("账号注册", "帳號註冊", "Username"); selected: !step.form.byPhone; onClicked: step.form.byPhone = false }
        Segment { text: Texts.pick("手机注册", "手機註冊", "Phone"); selected: step.form.byPhone; onClicked: step.form.byPhone = true }
    }
    Column {
        width: parent.width
        visible: step.form.byPhone

        FieldCaption { id: phoneCaption; text: Texts.get("mobile_number") }
        DigitsField {
            id: phone
            objectName: "phone"
            underlined: true
            accessibleName: phoneCaption.text
            iconName: "smartphone"
            maximumLength: 11
            placeholderText: Texts.pick("大陆手机号（+86）", "大陸手機號（+86）", "Phone (+86)")
            onTextChanged: {
                step.form.phone = text;
                code.clear();
            }
            onAccepted: code.forceActiveFocus()
        }
        FieldCaption { id: codeCaption; text: Texts.get("verification_code") }
        SmsCodeField {
            id: code
            objectName: "code"
            code: step.form.sms
            underlined: true
            accessibleName: codeCaption.text
            sendable: !step.form.loading
            sendLabel: Texts.pick("获取验证码", "取得驗證碼", "Send code")
            placeholderText: Texts.pick("六位验证码", "六位驗證碼", "6-digit code")
            onTextChanged: step.form.code = text
            onSendRequested: step.form.sendCode()
            onAccepted: password.forceActiveFocus()
        }
    }
    FieldCaption { visible: username.visible; text: Texts.get("account_name") }
    MobileAuthField {
        id: username
        objectName: "username"
        visible: !step.form.byPhone
        maximumLength: 20
        validator: RegularExpressionValidator { regularExpression: /[a-zA-Z0-9_]*/ }
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhLatinOnly
        placeholderText: Texts.pick("字母 / 数字 / 下划线，3-20 位", "字母 / 數字 / 底線，3-20 位", "Letters / numbers / _ , 3–20")
        onTextChanged: step.form.username = text
        onAccepted: password.forceActiveFocus()
        trailing: Item {
            width: 32
            height: 32

            Spinner { anchors.centerIn: parent; size: 16; visible: step.availability === UsernameCheck.Checking }
            Icon {
                objectName: "nameIsFree"
                anchors.centerIn: parent
                visible: step.availability === UsernameCheck.Available
                scale: visible ? 1 : 0
                Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.OutBack } }
                name: "check_circle"
                size: Theme.fontTitle
                color: Theme.success
            }
            Icon {
                objectName: "nameIsRefused"
                anchors.centerIn: parent
                visible: step.availability === UsernameCheck.Refused
                name: "cancel"
                size: Theme.fontTitle
                color: Theme.error
            }
        }
    }
    FieldCaption { text: Texts.get("password_label") }
    AuthPasswordField {
        id: password
        objectName: "password"
        maximumLength: 20
        placeholderText: Texts.pick("密码（6-20位）", "密碼（6-20位）", "Password (6-20 chars)")
        KeyNavigation.tab: repeated
        onTextChanged: step.form.password = text
        onAccepted: repeated.forceActiveFocus()
    }
    FieldCaption { text: Texts.pick("确认密码", "確認密碼", "Confirm password") }
    AuthPasswordField {
        id: repeated
        objectName: "repeatedPassword"
        maximumLength: 20
        placeholderText: Texts.pick("再次输入密码", "再次輸入密碼", "Re-enter password")
        onTextChanged: step.form.repeatedPassword = text
        onAccepted: step.form.nextStep()
    }
    Item { width: 1; height: 16 }
    FormMessage { text: step.form.errorMessage }
    AuthButton { text: Texts.get("next"); busy: step.form.loading; onClicked: step.form.nextStep() }

    component Segment: TextButton {
        property bool selected

        width: (parent.width - 8) / 2
        size: Theme.fontBody
        color: selected ? Theme.fade(Theme.accent, 0.14) : Theme.field
        textColor: selected ? Theme.accentText : Theme.secondaryText
        accessibleCheckable: true
        Accessible.ignored: !visible
        accessibleChecked: selected
    }
}
