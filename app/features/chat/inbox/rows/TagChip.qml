import QtQuick
import Jorvex.Theme
import Jorvex.Views

Rectangle {
    property alias text: label.text
    property alias textColor: label.color
    property alias size: label.size

    implicitWidth: Math.ceil(label.implicitWidth) + 10
    implicitHeight: 18
    radius: Theme.radiusXs

    Label { id: label; anchors.centerIn: parent; size: Theme.fontTiny; weight: Font.DemiBold }
}
