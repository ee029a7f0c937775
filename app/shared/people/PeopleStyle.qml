pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of membership marks and coloured names.
QtObject {
    readonly property color membershipShineEdge: "#00FFFFFF"
    readonly property color membershipShine: "#57FFFFFF"
    readonly property color membershipTag: "#E6FFFFFF"
    readonly property color membershipTagInk: "#111827"
    readonly property color superNameTop: "#4A3F35"
    readonly property color superNameBottom: "#17130F"
    readonly property color goldNameTop: "#FFD76A"
    readonly property color goldNameBottom: "#E69A00"
    readonly property color premiumYearlyGlow: "#24FFFFFF"
    readonly property color premiumGlow: "#1AFFFFFF"
    readonly property color premiumGlowEnd: "#05FFFFFF"
    // A name that has no colour of its own.
    readonly property color plainName: Theme.pick("#000000", "#FFFFFF")
    readonly property color premiumShadow: "#000000"
}
