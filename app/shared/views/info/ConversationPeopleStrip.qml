import QtQuick

// Lays ConversationPersonTiles out, five to a line.
Flow {
    property bool roomy: false
    readonly property real tileWidth: Math.floor((width - leftPadding - rightPadding) / 5)

    width: parent.width
    leftPadding: 10
    rightPadding: 10
    topPadding: roomy ? 20 : 17
    bottomPadding: roomy ? 20 : 1
}
