import QtQuick
import Jorvex.Theme
import Jorvex.Views

// Text as it stands: never read as markup.
Text {
    id: label

    property int size: Theme.fontBody
    property int weight: Font.Normal

    textFormat: Text.PlainText
    color: Theme.text
    font.pixelSize: size
    font.weight: weight
    elide: Text.ElideRight
    // Right-to-left names stay on the side where the layout puts them.
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    // What a sighted user reads, a screen reader reads too: the toolkit leaves a bare text out of the tree.
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !visible || text === "" || Floats.hides(label)
}
