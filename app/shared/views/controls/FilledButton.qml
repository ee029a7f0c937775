import QtQuick
import Jorvex.Theme

TextButton {
    color: Theme.accent
    textColor: Theme.onFill
    weight: Font.DemiBold
    radius: Theme.radiusMl
    horizontalPadding: Theme.spaceXxl
    verticalPadding: 9
}
