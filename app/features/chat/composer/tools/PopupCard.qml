import QtQuick
import Jorvex.Theme
import Jorvex.Views

// The raised surface of what floats over the conversation. Clicks on it reach nothing below.
Rectangle {
    id: card

    radius: Theme.radiusMl
    color: Theme.menu
    border.color: Theme.divider

    Shadow { radius: card.radius }
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
}
