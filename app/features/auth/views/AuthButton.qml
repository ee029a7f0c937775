import QtQuick
import Jorvex.Theme
import Jorvex.Views

// The button that sends a form.
FilledButton {
    width: parent.width
    height: 46
    size: Theme.fontSubtitle
}
