import QtQuick
import Jorvex.Theme
import Jorvex.Views

// The label above a field.
Label {
    topPadding: 12
    leftPadding: 2
    size: 11
    weight: Font.DemiBold
    color: Theme.secondaryText
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 0.6
}
