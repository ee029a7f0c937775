pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the emoji panel.
QtObject {
    readonly property color searchField: Theme.pick("#EEF0F5", "#14FFFFFF")
    readonly property color chosenTab: Theme.pick("#1A238659", "#1FFFFFFF")
    readonly property color favoritesIcon: "#C48824"
}
