pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours and sizes that recur. A colour that only one area uses lies in that area's palette (InboxStyle,
// SettingsStyle, KitStyle and the like), as `Theme.pick(light, dark)` where it changes with the look.
ThemeSource {
    // Runs from 0 to 1 as the look turns dark, which fades every colour that was picked.
    property real darkness: dark ? 1 : 0
    Behavior on darkness { NumberAnimation { duration: 200 } }

    function pick(lightColor: color, darkColor: color): color {
        return mix(lightColor, darkColor, darkness);
    }

    readonly property color accent: "#238659"
    // The accent where it must stay legible as text on a surface.
    readonly property color accentText: pick("#238659", "#4CC38A")
    readonly property color accentContainer: pick("#D7F6E6", "#196F48")
    readonly property color error: "#E53935"
    readonly property color danger: pick("#C62828", "#FF8080")
    readonly property color warning: "#FFA726"
    readonly property color success: "#4CAF50"
    readonly property color link: "#2196F3"

    readonly property color background: pick("#F4F5F6", "#000000")
    readonly property color surface: pick("#FFFFFF", "#121214")
    readonly property color card: pick("#FFFFFF", "#141417")
    readonly property color sheet: pick("#F4F5F6", "#121214")
    readonly property color menu: pick("#FFFFFF", "#232327")
    readonly property color field: pick("#EEF0F5", "#1A1A1A")
    readonly property color divider: pick("#E9E9E9", "#2A2A2A")
    readonly property color outline: pick("#D5D9D7", "#3A3D3C")
    readonly property color skeleton: pick("#E0E0E0", "#424242")

    readonly property color text: pick("#333333", "#FFFFFF")
    readonly property color secondaryText: pick("#787878", "#8A8A8A")
    readonly property color faintText: pick("#A8ABAE", "#6E7174")
    readonly property color hover: pick("#0D000000", "#14FFFFFF")
    readonly property color pressed: pick("#1A000000", "#24FFFFFF")
    readonly property color selection: fade(accent, 0.35)
    // Dims what lies under a dialog or a sheet.
    readonly property color barrier: "#59000000"
    // What stays white or black in both looks: text and icons on the accent, on other strong fills, on shades
    // and on pictures; a white ground such as a QR code's or a knob's; and black behind photos and video, and
    // under shadows and shades.
    readonly property color onFill: "#FFFFFF"
    readonly property color paper: "#FFFFFF"
    readonly property color shade: "#000000"

    // Others' bubbles are white by default, which would glare on the dark theme, so there white turns into
    // the colour that voice notes have always had. Any other colour stays as the user chose it.
    readonly property color incomingDefault: pick("#FFFFFF", "#202735")
    function incomingBubble(chosen: color): color {
        return Qt.colorEqual(chosen, "white") ? incomingDefault : chosen;
    }

    // The type scale: the pixel sizes of text, from badges to headings.
    readonly property int fontTiny: 10
    readonly property int fontCaption: 11
    readonly property int fontSmall: 12
    readonly property int fontNote: 13
    readonly property int fontBody: 14
    readonly property int fontBodyLarge: 15
    readonly property int fontSubtitle: 16
    readonly property int fontSubtitleLarge: 17
    readonly property int fontTitle: 18
    readonly property int fontTitleLarge: 20
    readonly property int fontHeadline: 22
    readonly property int fontDisplay: 24

    // Spacing: gaps, paddings and margins.
    readonly property int spaceTiny: 2
    readonly property int spaceXs: 4
    readonly property int spaceS: 6
    readonly property int spaceM: 8
    readonly property int spaceMl: 10
    readonly property int spaceL: 12
    readonly property int spaceXl: 16
    readonly property int spaceXxl: 20
    readonly property int spaceHuge: 24

    // Corner radii, from hairline marks to sheets.
    readonly property int radiusTiny: 2
    readonly property int radiusXs: 4
    readonly property int radiusS: 6
    readonly property int radiusM: 8
    readonly property int radiusMl: 10
    readonly property int radiusL: 12
    readonly property int radiusXl: 16

    readonly property int barHeight: 46
    readonly property real disabledOpacity: 0.4
}
