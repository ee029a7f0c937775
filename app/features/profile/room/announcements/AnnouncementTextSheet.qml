import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// A long announcement in full. Its pieces are rows of a list, so that only what is on screen is laid out.
DialogFrame {
    id: dialog

    // The text in pieces of a few lines each.
    property var paragraphs: []

    implicitWidth: 560 + 2 * padding
    icon: "campaign"
    title: Texts.get("announcements")
    Keys.onEscapePressed: Nav.close()

    ScrollList {
        objectName: "announcementParagraphs"
        width: parent.width
        height: Math.min(480, Math.max(contentHeight, 120))
        model: dialog.paragraphs
        delegate: SelectableText {
            required property string modelData

            width: ListView.view.width
            source: modelData
            lineHeight: 150
        }
    }

    buttons: FilledButton {
        text: Texts.get("close")
        onClicked: Nav.close()
    }
}
