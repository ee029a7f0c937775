pragma Singleton
import QtQuick

// The call screens are dark in either theme, so that video and the white controls over it stay readable.
QtObject {
    readonly property color stage: "#0E1420"
    readonly property color card: "#1A2233"
    readonly property color cardBorder: "#22FFFFFF"
    readonly property color text: "#FFFFFF"
    readonly property color dimText: "#B3FFFFFF"
    readonly property color faintText: "#8AFFFFFF"
    readonly property color control: "#24FFFFFF"
    readonly property color compactControl: "#33FFFFFF"
    readonly property color controlOutline: "#2EFFFFFF"
    readonly property color activeControl: "#FFFFFF"
    readonly property color activeIcon: "#11192B"
    readonly property color danger: "#FF4D5E"
    readonly property color dangerGlow: "#55FF4D5E"
    readonly property color endFrom: "#E87D7D"
    readonly property color endTo: "#F04B4B"
    readonly property color answerFrom: "#72ABFF"
    readonly property color answerTo: "#3B8AFF"
    readonly property color errorRed: "#FF5C6C"
    readonly property color errorFill: "#26FF5C6C"
    readonly property color green: "#39D98A"
    readonly property color shade: "#73000000"
    readonly property color deepShade: "#B3000000"
    readonly property color clear: "#00000000"
    readonly property color tileBorder: "#40FFFFFF"
    readonly property color tileShadow: "#66000000"
    readonly property color frame: "#33FFFFFF"

    function statusColor(status, overlay) {
        switch (status) {
        case "connecting": return "#6E8BFF"
        case "connected": return green
        case "reconnecting": return "#FFC857"
        case "failed": return overlay ? "#F04B4B" : errorRed
        default: return "#8AFFFFFF"
        }
    }
}
