pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of a person's profile.
QtObject {
    readonly property color page: Theme.pick("#EDEDED", "#111111")
    readonly property color section: Theme.pick("#FFFFFF", "#1E1E1E")
    readonly property color divider: Theme.pick("#EAEAEA", "#1FFFFFFF")
    readonly property color ink: Theme.pick("#282A2B", "#FFFFFF")
    readonly property color value: Theme.pick("#777777", "#ACACAC")
    readonly property color action: Theme.pick("#576B95", "#9CAFD7")
    readonly property color secondary: Theme.pick("#808080", "#ACACAC")
    readonly property color chevron: "#B7B7B7"
    readonly property color preview: Theme.pick("#FFFFFF", "#2C2C2E")
    readonly property color accentTint: "#1A238659"
    readonly property color badge: "#8A000000"
}
