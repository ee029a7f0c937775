import QtQuick
import Jorvex.Theme

TextButton {
    borderColor: Theme.outline
    radius: 10
    horizontalPadding: 18
    verticalPadding: 8
}
