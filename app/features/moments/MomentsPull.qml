import QtQuick

// Pulling the feed down past its top, by the wheel or a touchpad, asks for it afresh. It lies under the feed
// and hears only what the feed, already at its top, lets through.
MouseArea {
    id: pull

    required property Flickable flick
    /// A reload runs; a pull now asks for nothing more.
    property bool refreshing: false
    /// The pull has asked, and the reload it asked for has not ended.
    property bool waiting: false
    /// How far past the top the pull must go, in pixels.
    readonly property real reach: 150
    property real pulled: 0

    signal pulledDown()

    acceptedButtons: Qt.NoButton
    onRefreshingChanged: if (!refreshing) waiting = false
    onWheel: wheel => {
        const distance = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y * 96 / 120;
        if (distance <= 0 || !pull.flick.atYBeginning || pull.refreshing) {
            pull.pulled = 0;
            wheel.accepted = false;
            return;
        }
        pull.pulled += distance;
        settle.restart();
        if (pull.pulled >= pull.reach) {
            pull.pulled = 0;
            pull.waiting = true;
            pull.pulledDown();
        }
    }

    // A pull that stops short is forgotten.
    Timer { id: settle; interval: 600; onTriggered: pull.pulled = 0 }
}
