import QtQuick
import Jorvex.People
import Jorvex.Theme

// Tints the background of its children by a membership plan or a state; other types leave it clear.
Item {
    id: container

    property string premiumType
    property real radius: Theme.radiusL

    Loader {
        anchors.fill: parent
        active: PremiumThemeTokens.hasThemedStyle(container.premiumType)

        sourceComponent: GradientBox {
            radius: container.radius
            direction: GradientBox.Across
            colors: PremiumThemeTokens.inlineChipGradient(container.premiumType)
        }
    }
}
