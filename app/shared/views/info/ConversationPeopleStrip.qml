import QtQuick
import Jorvex.Theme

// Lays ConversationPersonTiles out, five to a line.
Flow {
    property bool roomy: false
    readonly property real tileWidth: Math.floor((width - leftPadding - rightPadding) / 5)

    width: parent.width
    leftPadding: Theme.spaceMl
    rightPadding: Theme.spaceMl
    topPadding: roomy ? 20 : 17
    bottomPadding: roomy ? 20 : 1
}
