import QtQuick
import Jorvex.Auth
import Jorvex.Theme
import Jorvex.Views

// One step of the registration: its heading, then its children. It fades in and takes the focus when it
// becomes the current one.
Column {
    id: step

    required property RegisterPageState form
    property bool current
    property alias title: heading.text
    property alias subtitle: explanation.text
    property Item firstField

    width: parent.width
    visible: current
    opacity: current ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 300 } }
    onVisibleChanged: if (visible) firstField?.forceActiveFocus()
    Component.onCompleted: if (current) firstField.focus = true

    Label { id: heading; topPadding: Theme.spaceXl; size: Theme.fontHeadline; weight: Font.Bold }
    Label { id: explanation; bottomPadding: Theme.spaceS; size: Theme.fontNote; color: Theme.secondaryText }
}
