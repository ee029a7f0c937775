import QtQuick
import Jorvex.Router
import Jorvex.Settings
import Jorvex.Views

// The account pane of the home shell: one section, no wider than is good to read.
Rectangle {
    color: PreferenceSurface.canvas

    AccountPanelState { id: pane }

    Navigator {
        x: Math.round((parent.width - width) / 2)
        width: Math.min(680, parent.width)
        height: parent.height
        focus: true
        closable: Nav.canGoBack
        root: pane.content
        onRootClosed: Nav.close()
    }
}
