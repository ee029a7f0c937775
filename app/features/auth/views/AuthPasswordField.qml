import QtQuick
import Jorvex.Views

PasswordField {
    width: parent.width
    height: 38
    underlined: true
}
