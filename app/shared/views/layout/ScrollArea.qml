import QtQuick
import QtQuick.Templates as T
import Jorvex.Views

// A Flickable that scrolls as desktops do: by wheel and scroll bar, never by dragging its content, and to the
// control that the keyboard reaches. A screen reader is told of what shows in it, as a sighted user sees it.
Flickable {
    id: area

    // Where nothing else tells that more lies below, such as on a card that is cut short by the window.
    property bool showsScrollBar: false

    clip: true
    interactive: false
    pixelAligned: true
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: ScrollBar { policy: area.showsScrollBar ? T.ScrollBar.AlwaysOn : T.ScrollBar.AsNeeded }
    Accessible.role: Accessible.Pane
    Accessible.ignored: !visible

    WheelScroller { target: area }
    FocusFollower { target: area }
}
