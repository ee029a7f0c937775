import QtQuick
import Jorvex.Theme
import Jorvex.Views

// The label above a field.
Label {
    topPadding: Theme.spaceL
    leftPadding: Theme.spaceTiny
    size: Theme.fontCaption
    weight: Font.DemiBold
    color: Theme.secondaryText
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 0.6
}
