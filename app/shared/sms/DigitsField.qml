import QtQuick
import Jorvex.Views

// A field for a phone number or a code.
TextField {
    width: parent.width
    height: underlined ? implicitHeight : 46
    inputMethodHints: Qt.ImhDigitsOnly
    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
}
