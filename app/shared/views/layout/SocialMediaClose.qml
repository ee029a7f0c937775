import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The floating close button of full-screen media.
IconButton {
    x: 4
    y: 4
    width: 48
    height: 48
    color: KitStyle.mediaClose
    iconName: "close"
    iconColor: Theme.onFill
    tip: Texts.get("close")
    onClicked: Nav.close()
}
