pragma Singleton
import QtQuick

// Where the views that float over every page may lie: to the right of what the shell keeps in place at the
// window's left, its rail and its list pane, which they must not cover.
QtObject {
    // How far from the window's left edge they keep.
    property real left: 0
    // What holds them, and whether a dialog, a sheet or a menu lies above them. While one does they take no
    // input, and what they show leaves the accessibility tree, where a reader would still find it to press.
    property Item layer: null
    property bool covered: false

    // Whether the item floats over the pages under something modal; a view that gives itself a role leaves
    // the tree then, as it does when it does not show.
    function hides(item) {
        if (!covered || layer === null)
            return false
        for (let within = item.parent; within !== null; within = within.parent) {
            if (within === layer)
                return true
        }
        return false
    }
}
