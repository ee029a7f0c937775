import QtQuick
import Jorvex.Views

Rectangle {
    property alias text: label.text
    property alias textColor: label.color
    property alias size: label.size

    implicitWidth: Math.ceil(label.implicitWidth) + 10
    implicitHeight: 18
    radius: 4

    Label { id: label; anchors.centerIn: parent; size: 10; weight: Font.DemiBold }
}
