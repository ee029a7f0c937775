import QtQuick
import Jorvex.Views

// A compact input row: an icon, the text, optional `trailing` items, and a hairline below.
TextField {
    width: parent.width
    underlined: true
}
