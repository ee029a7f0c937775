import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A small rounded label with an icon.
Rectangle {
    id: pill

    property string icon
    property string text
    property color textColor: MeetingStyle.overviewText

    implicitWidth: row.implicitWidth + 2 * Theme.spaceS
    implicitHeight: row.implicitHeight + Theme.spaceXs
    radius: height / 2

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.spaceXs
        Icon {
            visible: pill.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: pill.icon
            size: Theme.fontBody
            color: pill.textColor
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            size: Theme.fontSmall
            color: pill.textColor
            maximumLineCount: 1
        }
    }
}
