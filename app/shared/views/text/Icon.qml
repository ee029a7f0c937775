import QtQuick
import Jorvex.Theme

// A Material icon, by its name.
Text {
    property string name
    property int size: Theme.fontHeadline

    width: size
    height: size
    text: Theme.iconText(name)
    textFormat: Text.PlainText
    color: Theme.text
    font.family: Theme.iconFont
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
