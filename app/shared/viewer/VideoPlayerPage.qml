import QtQuick
import Jorvex.Router

// One video by itself. A swipe to the right closes it.
ViewerShell {
    id: page

    property alias source: player.source
    property alias cover: player.cover
    property alias fileSize: player.fileSize
    property alias cacheable: player.cacheable
    property alias paddedClock: player.paddedClock

    VideoPlayer {
        id: player
        anchors.fill: parent
        onStep: delta => { if (delta < 0) page.Nav.close(); }
    }
}
