import QtQuick
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Theme
import Jorvex.Views

// What the app ships that others made, and under which licences; the text can be selected.
PreferencePage {
    objectName: "contentCreditsPage"
    title: Texts.get("content_credits")

    ContentCreditsPageState { id: credits }

    ScrollArea {
        anchors.fill: parent
        contentHeight: documentView.height + 48

        TextEdit {
            id: documentView
            objectName: "creditsDocument"
            width: Math.min(parent.width - 30, 680)
            x: (parent.width - width) / 2
            y: 16
            text: Links.markdownAsHtml(credits.document, Theme.dark)
            textFormat: TextEdit.RichText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            color: PreferenceSurface.ink
            font.pixelSize: Theme.fontBodyLarge
            // The toolkit serves no object for this text: a reader is given it whole, without its markup.
            Accessible.role: Accessible.StaticText
            Accessible.ignored: !visible
            Accessible.name: getText(0, length)
            onLinkActivated: link => credits.openLink(link)

            HoverHandler {
                enabled: documentView.hoveredLink !== ""
                cursorShape: Qt.PointingHandCursor
            }
        }
    }
}
