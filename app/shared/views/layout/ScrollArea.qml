import QtQuick
import QtQuick.Templates as T
import Jorvex.Views

// A Flickable that scrolls as desktops do: by wheel and scroll bar, never by dragging its content.
Flickable {
    id: area

    clip: true
    interactive: false
    pixelAligned: true
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: ScrollBar {}

    WheelScroller { target: area }
}
