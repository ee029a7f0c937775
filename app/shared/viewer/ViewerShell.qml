import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views
import Jorvex.Window

// The frame of every full-screen viewer: its close button and, for more than one item, the ways to page.
FocusScope {
    id: shell

    default property alias content: stage.data
    property bool pages: false
    property bool busy: false
    // The text of the pill at the top, such as the position.
    property string caption

    // -1 is the previous item and +1 the next.
    signal step(int delta)

    focus: true
    Keys.onLeftPressed: if (pages) step(-1)
    Keys.onRightPressed: if (pages) step(1)

    component StepButton: IconButton {
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        color: ViewerStyle.roomAction
        iconSize: 32
        iconColor: Theme.onFill
    }

    WindowMediaPreview {}
    MouseArea {
        id: stage
        anchors.fill: parent
        // Nothing that the content leaves untaken may reach the barrier, which would close the viewer.
        acceptedButtons: Qt.AllButtons
    }
    StepButton {
        x: 12
        visible: shell.pages
        enabled: !shell.busy
        iconName: "chevron_left"
        tip: Texts.pick("上一条", "上一則", "Previous")
        onClicked: shell.step(-1)
    }
    StepButton {
        x: shell.width - width - 12
        visible: shell.pages
        enabled: !shell.busy
        iconName: "chevron_right"
        tip: Texts.pick("下一条", "下一則", "Next")
        onClicked: shell.step(1)
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 18
        width: Math.min(shell.width - 130, (shell.busy ? 16 : position.implicitWidth) + 28)
        height: 32
        radius: Theme.radiusXl
        visible: shell.busy || shell.caption !== ""
        color: ViewerStyle.roomAction

        Label {
            id: position
            objectName: "viewerCaption"
            anchors { fill: parent; leftMargin: 14; rightMargin: 13 }
            visible: !shell.busy
            text: shell.caption
            color: Theme.onFill
            maximumLineCount: 1
        }
        Spinner { anchors.centerIn: parent; visible: shell.busy; size: 16; color: Theme.onFill }
    }
    RoomMediaAction {
        x: 12
        y: 12
        iconName: "close"
        tip: Texts.get("close")
        onClicked: Nav.close()
    }
}
