import QtQuick
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// The ring under a member's avatar, and the sheen and the tag over it.
Item {
    id: membership

    required property Item avatarItem
    required property string plan
    required property real inset
    required property real cornerRadius
    readonly property bool yearly: PremiumThemeTokens.isYearly(plan)
    readonly property real v: pulse.value

    Pulse {
        id: pulse

        sweep: membership.yearly ? 2600 : 1700
    }

    GradientBox {
        id: ring

        parent: membership.avatarItem
        z: -1
        width: membership.width
        height: membership.height
        radius: membership.cornerRadius + membership.inset
        colors: PremiumThemeTokens.avatarRingGradient(membership.plan)

        Shadow {
            radius: ring.radius
            offset: 0
            blur: (membership.yearly ? 18 + 10 * membership.v : 14 + 8 * membership.v) / 2
            color: PremiumThemeTokens.glow(membership.plan)
            opacity: membership.yearly ? 0.24 + 0.18 * membership.v : 0.18 + 0.12 * membership.v
        }
    }

    GradientBox {
        anchors.fill: parent
        anchors.margins: membership.inset
        visible: membership.v >= 0.18 && membership.v <= 0.82
        radius: membership.cornerRadius
        direction: GradientBox.Across
        colors: [PeopleStyle.membershipShineEdge, PeopleStyle.membershipShine, PeopleStyle.membershipShineEdge]
        turn: -0.55
        band: Qt.rect(width * (0.31 + 2.8 * membership.v - 1.4), -0.4 * height, 0.38 * width, 1.8 * height)
    }

    // Painted, because a scaled Rectangle shows seams on the software renderer.
    GradientBox {
        id: tag

        x: parent.width + 2 - width
        y: parent.height + 2 + (membership.yearly ? 1.2 : 1.8) * membership.v - height
        width: Math.ceil(caption.implicitWidth) + 8
        height: 14
        radius: height / 2
        scale: 1 + (membership.yearly ? 0.06 : 0.04) * membership.v
        colors: [PeopleStyle.membershipTag]

        GradientBox {
            anchors.fill: parent
            anchors.margins: 1
            radius: height / 2
            colors: [PeopleStyle.membershipTagInk]
        }

        Shadow {
            radius: tag.radius
            offset: 0
            blur: 5
            color: PremiumThemeTokens.accent(membership.plan)
            opacity: 0.28 + 0.12 * membership.v
        }

        Label {
            id: caption

            anchors.centerIn: parent
            text: "PRO"
            size: 9
            weight: Font.ExtraBold
            font.letterSpacing: 0.3
            color: Theme.onFill
        }
    }
}
