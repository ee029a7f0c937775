import QtQuick
import QtQuick.Templates as T
import Jorvex.Theme

T.ScrollBar {
    id: bar

    implicitWidth: 10
    implicitHeight: 10
    padding: Theme.spaceTiny
    minimumSize: Math.min(0.5, 28 / Math.max(1, vertical ? height : width))
    visible: size > 0 && size < 0.999
    hoverEnabled: true

    contentItem: Rectangle {
        radius: 3
        color: Theme.secondaryText
        opacity: bar.pressed ? 0.8 : bar.hovered ? 0.6 : 0.25
    }
}
