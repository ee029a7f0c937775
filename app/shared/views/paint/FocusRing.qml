import QtQuick
import Jorvex.Views

// Shows that its parent has the keyboard focus: a ring just outside it, kept off its fill by a hair of what
// lies beneath, so that it shows on any fill, on any page and in both looks. A control that fills a list or
// a strip that clips draws it just inside, with a negative `outset`.
Rectangle {
    // How far the ring lies outside the parent's edge.
    property real outset: 3
    // The parent's own corner radius, which the ring follows.
    property real cornerRadius: 0
    property color ink: KitStyle.focusRing

    anchors { fill: parent; margins: -outset }
    radius: cornerRadius > 0 ? Math.max(0, cornerRadius + outset) : 0
    z: 1
    color: "transparent"
    border.width: 2
    border.color: ink
    Accessible.ignored: true
}
