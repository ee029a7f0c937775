import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A thin bar of how far a transfer has come; while that is unknown, a segment runs along it.
Rectangle {
    id: line

    // From 0 to 1, or below 0 while unknown.
    property real value: -1

    implicitHeight: 2
    color: Theme.divider
    clip: true

    Rectangle {
        id: fill
        height: parent.height
        width: line.value >= 0 ? parent.width * line.value : parent.width / 4
        color: Theme.accent

        NumberAnimation on x {
            running: line.value < 0 && sight.inSight
            from: -fill.width
            to: line.width
            duration: 1200
            loops: Animation.Infinite
        }
    }
    Binding { target: fill; property: "x"; value: 0; when: line.value >= 0 }
    Sight { id: sight }
}
