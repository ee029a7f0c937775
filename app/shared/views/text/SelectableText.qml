import QtQuick
import Jorvex.Theme
import Jorvex.Views

// Plain text that can be selected and copied, and whose web links can be clicked.
TextEdit {
    id: edit

    property string source
    property int size: Theme.fontBodyLarge
    property bool linked: true
    // In percent of the font's own.
    property int lineHeight: 100
    // Whether a right click opens the text's own menu; without it, the click is left to what lies below.
    property bool editMenu: true

    text: `<style>a { color: ${Theme.link} }</style><div style="line-height:${lineHeight}%;white-space:pre-wrap">${(linked && Links.markup(source)) || Links.plainMarkup(source)}</div>`
    textFormat: TextEdit.RichText
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    color: Theme.text
    selectionColor: Theme.selection
    selectedTextColor: color
    font.pixelSize: size
    Accessible.role: Accessible.StaticText
    Accessible.ignored: !visible
    Accessible.name: source
    onLinkActivated: link => Links.openLink(decodeURIComponent(link))

    EditMenuArea {
        editor: edit
        acceptedButtons: edit.editMenu ? Qt.RightButton : Qt.NoButton
        cursorShape: edit.hoveredLink ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
