import QtQuick
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// A card on a gradient of the caller's choice; a member's card glows and has a moving sheen.
Item {
    id: card

    default property alias content: body.data
    property string premiumType
    property alias colors: background.colors
    property real radius: Theme.radiusXl
    property real padding: 18
    property bool dark: Theme.dark

    readonly property bool premium: PremiumThemeTokens.isPremium(premiumType)
    readonly property bool yearly: PremiumThemeTokens.isYearly(premiumType)
    readonly property color accent: PremiumThemeTokens.accent(premiumType)
    readonly property real v: premium ? pulse.value : 0

    implicitHeight: body.childrenRect.height + 2 * padding

    Pulse {
        id: pulse

        running: card.premium
        sweep: card.yearly ? 3200 : 1900
    }

    Shadow {
        visible: card.yearly
        radius: card.radius
        offset: 14
        blur: 22
        color: PeopleStyle.premiumShadow
        opacity: card.dark ? 0.24 : 0.10
    }

    Shadow {
        readonly property real resting: card.yearly ? (card.dark ? 0.12 : 0.08)
                                      : card.premium ? (card.dark ? 0.11 : 0.06) : (card.dark ? 0.14 : 0.08)

        radius: card.radius
        offset: 8
        blur: (card.premium && !card.yearly ? 16 : 18) + 6 * card.v
        color: card.accent
        opacity: resting + 0.04 * card.v
    }

    GradientBox {
        id: background

        anchors.fill: parent
        radius: card.radius
    }

    Item {
        id: body

        anchors.fill: parent
        anchors.margins: card.padding
    }

    GradientBox {
        readonly property real bandWidth: (card.yearly ? 0.42 : 0.32) * width

        anchors.fill: parent
        visible: card.premium
        radius: card.radius
        direction: GradientBox.Down
        colors: [card.yearly ? PeopleStyle.premiumYearlyGlow : PeopleStyle.premiumGlow, PeopleStyle.premiumGlowEnd]
        band: Qt.rect((width - bandWidth) * (1.2 * card.v - 0.1), 0, bandWidth, height)
    }

    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: "transparent"
        border.color: Theme.fade(card.accent, card.yearly ? (card.dark ? 0.24 : 0.16) : (card.dark ? 0.22 : 0.12))
    }
}
