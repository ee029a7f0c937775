import QtQuick
import Jorvex.Theme

TextButton {
    color: Theme.accent
    textColor: "white"
    weight: Font.DemiBold
    radius: 10
    horizontalPadding: 20
    verticalPadding: 9
}
