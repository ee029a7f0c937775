import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Viewer
import Jorvex.Views

DialogFrame {
    property alias text: body.content
    property alias images: body.images
    property alias link: body.link

    implicitWidth: 360 + 2 * padding
    icon: "campaign"
    Keys.onEscapePressed: Nav.close()

    BulletinBody { id: body; width: parent.width }

    buttons: FilledButton {
        text: Texts.get("got_it")
        onClicked: Nav.close()
    }
}
