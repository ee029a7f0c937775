import QtQuick
import Jorvex.Theme
import Jorvex.Views

// Markdown from the server. Its HTML stays literal, it loads no pictures, and only web links open.
Text {
    id: view

    property string markdown

    text: Links.markdownAsHtml(markdown, Theme.dark)
    textFormat: Text.RichText
    color: Theme.text
    font.pixelSize: Theme.fontBodyLarge
    wrapMode: Text.Wrap
    onLinkActivated: link => Links.openIfWebLink(link)
    Accessible.role: Accessible.StaticText
    Accessible.ignored: !visible
    Accessible.name: markdown

    HoverHandler {
        enabled: view.hoveredLink !== ""
        cursorShape: Qt.PointingHandCursor
    }
}
