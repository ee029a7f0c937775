import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// Leads back to the newest message, and counts those that came meanwhile.
IconButton {
    id: button

    property alias count: badge.count

    objectName: "latestButton"
    implicitWidth: 42
    implicitHeight: 42
    color: Theme.menu
    iconName: "arrow_downward"
    iconColor: Theme.secondaryText
    tip: Texts.pick("回到底部", "回到底部", "Jump to latest")

    Shadow { z: -2; radius: button.radius; blur: 8; offset: 1 }
    CountBadge { id: badge; x: button.width - width + 4; y: -5; color: Theme.accent }
}
