import QtQuick
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Everything in the main window: the pages, then what floats over them.
Item {
    id: root

    property var overlays: []
    // What floats over the pages is made once the first page has been drawn, which it would only hold back.
    property bool settled: false

    anchors.fill: parent

    // The window clears to its colour anyway; a rectangle would fill every pixel once more.
    Binding { target: root.Window.window; property: "color"; value: Theme.background }
    Navigator {
        id: pages
        anchors.fill: parent
        focus: true
        // A dialog, a sheet or a menu is above what floats over the pages, and takes their clicks.
        z: modal ? 1 : 0
    }
    Loader {
        id: floats
        anchors.fill: parent
        active: root.settled
        enabled: !pages.modal
        sourceComponent: Item {
            Repeater {
                model: root.overlays

                Loader {
                    required property url modelData

                    anchors.fill: parent
                    source: modelData
                }
            }
        }
    }
    Binding { target: Floats; property: "layer"; value: floats }
    Binding { target: Floats; property: "covered"; value: pages.modal }
    // The message bar and the tooltip are above everything, a dialog too.
    Loader {
        anchors.fill: parent
        z: 2
        active: root.settled
        sourceComponent: Item {
            SnackBarView {}
            TipView {}
        }
    }
}
