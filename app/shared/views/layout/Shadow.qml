import QtQuick

// A soft shadow under the rectangle that it is a child of. Rings of faint colour need no shader; their fading
// is in their colour rather than their opacity, so that they all draw together.
Item {
    id: shadow

    property real radius: 0
    property int blur: 12
    property real offset: 3
    property color color: "#30000000"

    z: -1
    anchors.fill: parent

    Repeater {
        model: Math.ceil(shadow.blur / 2)

        Rectangle {
            required property int index
            readonly property int spread: 2 * (index + 1)

            x: -spread
            y: shadow.offset - spread
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: shadow.radius + spread
            color: "transparent"
            border.width: 2 + (index === 0 ? shadow.offset : 0)
            border.color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b,
                                  shadow.color.a * 0.55 * Math.pow(1 - index / Math.ceil(shadow.blur / 2), 2))
        }
    }
}
