import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Views
import Jorvex.Window

DialogFrame {
    property alias text: whole.source

    buttons: FilledButton { focus: true; text: Texts.get("ok"); onClicked: Nav.close() }

    WindowMediaPreview {}
    SelectableText { id: whole; width: parent.width; linked: false }
}
