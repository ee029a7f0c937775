import QtQuick
import Jorvex.Theme
import Jorvex.Views

TextButton {
    size: Theme.fontNote
    horizontalPadding: Theme.spaceM
    verticalPadding: 5
}
