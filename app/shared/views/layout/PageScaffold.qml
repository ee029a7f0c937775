import QtQuick
import Jorvex.Theme

// A page with the standard bar; its children fill the rest.
Rectangle {
    default property alias content: body.data
    property alias title: bar.title
    property alias actions: bar.actions
    readonly property alias bar: bar

    color: Theme.background

    Item {
        id: body
        anchors { fill: parent; topMargin: bar.visible ? bar.height : 0 }
    }
    PageBar { id: bar; width: parent.width }
}
