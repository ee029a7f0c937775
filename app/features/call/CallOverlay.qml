import QtQuick
import Jorvex.Call

// The minimised call over every page, once somebody is signed in who may take part in one. Its view is
// compiled only then.
Item {
    CallPresence { id: account }
    Loader {
        anchors.fill: parent
        active: account.signedIn
        source: "MiniCall.qml"
    }
}
