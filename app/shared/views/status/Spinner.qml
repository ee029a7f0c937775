import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// Work in progress. It turns only while it can be seen.
ProgressRing {
    id: spinner

    property int size: 24

    implicitWidth: size
    implicitHeight: size
    value: 0.72
    thickness: size < 22 ? 2 : 2.5
    color: Theme.accentText
    Accessible.role: Accessible.Indicator
    Accessible.ignored: !visible
    Accessible.name: Texts.get("loading")

    NumberAnimation on rotation {
        running: spinner.visible && Theme.awake
        from: 0
        to: 360
        duration: 900
        loops: Animation.Infinite
    }
}
