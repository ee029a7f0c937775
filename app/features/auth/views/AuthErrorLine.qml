import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A form's error, which grows and shrinks as it comes and goes.
Item {
    property alias text: label.text
    property alias color: label.color

    width: parent.width
    height: label.text === "" ? 0 : label.height + 8
    clip: true
    Behavior on height { NumberAnimation { duration: 200 } }

    CenteredLabel {
        id: label
        size: Theme.fontNote
        color: Theme.error
        Accessible.role: Accessible.AlertMessage
        Accessible.ignored: !visible
        Accessible.name: text
    }
}
