import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Views
import Jorvex.Window

DialogFrame {
    property alias text: whole.source

    buttons: FilledButton { focus: true; text: Texts.pick("确定", "確定", "OK"); onClicked: Nav.close() }

    WindowMediaPreview {}
    SelectableText { id: whole; width: parent.width; linked: false }
}
