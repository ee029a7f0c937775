import QtQuick
import Jorvex.Theme

// A count in a pill; nothing for 0.
Rectangle {
    property int count: 0
    property int limit: 99
    property int size: 18

    visible: count > 0
    implicitWidth: Math.max(size, Math.ceil(label.implicitWidth) + 8)
    implicitHeight: size
    radius: size / 2
    color: Theme.error

    Label {
        id: label
        anchors.centerIn: parent
        text: parent.count > parent.limit ? `${parent.limit}+` : parent.count
        size: Math.round(parent.size * 0.62)
        weight: Font.DemiBold
        color: Theme.onFill
    }
}
