import QtQuick
import Jorvex.Views

PasswordField {
    width: parent.width
    underlined: true
}
