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
        anchors.fill: parent
        focus: true
    }
    Loader {
        anchors.fill: parent
        active: root.settled
        sourceComponent: Item {
            Repeater {
                model: root.overlays

                Loader {
                    required property url modelData

                    anchors.fill: parent
                    source: modelData
                }
            }
            SnackBarView {}
            TipView {}
        }
    }
}
