import QtQuick
import Jorvex.Views

// Plain text whose web links can be clicked.
Label {
    id: label

    property string source
    readonly property string markup: Links.markup(source)

    text: markup || source
    textFormat: markup ? Text.StyledText : Text.PlainText
    linkColor: "#2196F3"
    wrapMode: Text.Wrap
    onLinkActivated: link => Links.openLink(decodeURIComponent(link))

    HoverHandler {
        enabled: label.hoveredLink !== ""
        cursorShape: Qt.PointingHandCursor
    }
}
