import QtQuick
import Jorvex.Views

// A value that runs from 0 to 1 and back for as long as the parent can be seen.
Sight {
    id: pulse

    property int sweep
    property bool running: true
    readonly property real value: 1 - Math.abs(1 - cycle)
    property real cycle

    onSweepChanged: if (animation.running) animation.restart()

    NumberAnimation on cycle {
        id: animation

        running: pulse.running && pulse.inSight
        from: 0
        to: 2
        duration: 2 * pulse.sweep
        loops: Animation.Infinite
    }
}
