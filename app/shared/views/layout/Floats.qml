pragma Singleton
import QtQuick

// Where the views that float over every page may lie: to the right of what the shell keeps in place at the
// window's left, its rail and its list pane, which they must not cover.
QtObject {
    // How far from the window's left edge they keep.
    property real left: 0
}
