import QtQuick
import QtQuick.Templates as T
import Jorvex.Theme

// A value on a horizontal track. `moved` tells of the user's changes.
T.Slider {
    id: slider

    implicitWidth: 180
    Accessible.ignored: !visible
    implicitHeight: 28
    snapMode: T.Slider.SnapAlways
    focusPolicy: Qt.TabFocus
    opacity: enabled ? 1 : Theme.disabledOpacity

    background: Rectangle {
        y: (slider.height - height) / 2
        implicitHeight: 4
        height: implicitHeight
        radius: Theme.radiusTiny
        color: Theme.outline

        Rectangle { width: slider.visualPosition * parent.width; height: 4; radius: Theme.radiusTiny; color: Theme.accent }
    }
    handle: Rectangle {
        x: slider.visualPosition * (slider.width - width)
        y: (slider.height - height) / 2
        width: 16
        height: 16
        radius: Theme.radiusM
        color: Theme.accent
        border.width: slider.visualFocus ? 2 : 0
        border.color: Theme.text
    }
}
