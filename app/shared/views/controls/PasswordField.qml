import QtQuick
import Jorvex.I18n
import Jorvex.Theme

// A field that hides what is typed until its eye is clicked.
TextField {
    id: field

    property bool obscured: true

    echoMode: obscured ? TextInput.Password : TextInput.Normal
    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    trailing: IconButton {
        width: 32
        height: 32
        iconName: field.obscured ? "visibility_off" : "visibility"
        iconSize: Theme.fontTitle
        iconColor: Theme.secondaryText
        tip: field.obscured ? Texts.pick("显示密码", "顯示密碼", "Show password") : Texts.pick("隐藏密码", "隱藏密碼", "Hide password")
        onClicked: field.obscured = !field.obscured
    }
}
