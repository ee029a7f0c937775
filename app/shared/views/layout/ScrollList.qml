import QtQuick
import QtQuick.Templates as T
import Jorvex.Views

// A ListView that scrolls as desktops do: by wheel and scroll bar, never by dragging its rows, and to the row
// that the keyboard reaches. A screen reader is told of the rows that show in it, as a sighted user sees them.
ListView {
    id: list

    readonly property alias wheel: wheel

    clip: true
    interactive: false
    pixelAligned: true
    currentIndex: -1
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: ScrollBar {}
    Accessible.role: Accessible.List
    Accessible.ignored: !visible

    WheelScroller {
        id: wheel
        target: list
        orientation: list.orientation === ListView.Horizontal ? Qt.Horizontal : Qt.Vertical
    }
    FocusFollower { target: list }
}
