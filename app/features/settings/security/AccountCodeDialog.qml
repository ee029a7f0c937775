import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Settings
import Jorvex.Sms
import Jorvex.Theme
import Jorvex.Views

// The SMS code that confirms a new password, or the end of the account.
DialogFrame {
    objectName: "AccountCodeDialog"
    width: 420
    title: dialog.forDeletion ? Texts.pick("确认删除", "確認刪除", "Confirm Deletion")
                            : Texts.get("reset_password_by_sms")
    Keys.onEscapePressed: if (!dialog.busy) Nav.close()

    AccountCodeDialogState { id: dialog }

    Label {
        width: parent.width
        visible: dialog.forDeletion
        text: Texts.pick("请输入 \"DELETE\" 和短信验证码确认删除账号", "請輸入 \"DELETE\" 和簡訊驗證碼確認刪除帳號",
                         "Enter \"DELETE\" and the SMS verification code to confirm account deletion")
        color: Theme.secondaryText
        wrapMode: Text.Wrap
    }
    TextField {
        id: confirmation
        objectName: "deleteWord"
        width: parent.width
        visible: dialog.forDeletion
        focus: dialog.forDeletion
        underlined: true
        readOnly: dialog.busy
        placeholderText: Texts.pick("输入 DELETE", "輸入 DELETE", "Type DELETE")
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    }
    FieldCaption { id: codeCaption; text: Texts.pick("短信验证码", "簡訊驗證碼", "SMS verification code") }
    SmsCodeField {
        id: smsCode
        objectName: "accountCode"
        width: parent.width
        focus: !dialog.forDeletion
        underlined: true
        code: dialog.sms
        readOnly: dialog.busy
        sendable: !dialog.busy
        sendLabel: Texts.pick("发送验证码", "傳送驗證碼", "Send Code")
        accessibleName: codeCaption.text
        onSendRequested: dialog.sendCode()
    }
    FieldCaption { id: passwordCaption; visible: !dialog.forDeletion; text: Texts.pick("新密码", "新密碼", "New Password") }
    PasswordField {
        id: password
        objectName: "newPassword"
        width: parent.width
        visible: !dialog.forDeletion
        underlined: true
        readOnly: dialog.busy
        placeholderText: Texts.pick("至少6位", "至少 6 位", "At least 6 characters")
        accessibleName: passwordCaption.text
    }
    FieldCaption { id: repeatedCaption; visible: !dialog.forDeletion; text: Texts.get("confirm_new_password") }
    PasswordField {
        id: repeated
        objectName: "repeatedPassword"
        width: parent.width
        visible: !dialog.forDeletion
        underlined: true
        readOnly: dialog.busy
        accessibleName: repeatedCaption.text
    }
    FormMessage {
        objectName: "dialogMessage"
        text: dialog.message
        color: dialog.failed ? Theme.error : Theme.secondaryText
        horizontalAlignment: Text.AlignLeft
        size: Theme.fontBody
    }

    buttons: [
        TextButton {
            verticalPadding: 9
            text: Texts.get("cancel")
            textColor: Theme.secondaryText
            enabled: !dialog.busy
            onClicked: Nav.close()
        },
        FilledButton {
            objectName: "confirmCode"
            text: dialog.forDeletion ? Texts.get("delete_account") : Texts.get("confirm_change")
            color: dialog.forDeletion ? Theme.error : Theme.accent
            busy: dialog.busy
            onClicked: dialog.confirm(confirmation.text, smsCode.text, password.text, repeated.text)
        }
    ]
}
