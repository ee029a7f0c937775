import QtQuick
import Jorvex.Views

TextButton {
    size: 13
    horizontalPadding: 8
    verticalPadding: 5
}
