import QtQuick
import Jorvex.Views

// The emoji status beside a name. Without one it takes no space.
Item {
    id: badge

    property string emoji
    property real size: 16

    visible: emoji !== ""
    implicitWidth: emoji ? size : 0
    implicitHeight: implicitWidth

    Label {
        anchors.centerIn: parent
        text: badge.emoji
        size: Math.round(0.85 * badge.size)
    }
}
