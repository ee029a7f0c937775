import QtQuick
import Jorvex.Theme

// The caption above an underlined field of a form, as sign-in, registration, password reset and phone
// binding show their fields.
Label {
    topPadding: Theme.spaceL
    leftPadding: Theme.spaceTiny
    size: Theme.fontCaption
    weight: Font.DemiBold
    color: Theme.secondaryText
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 0.6
}
