import QtQuick
import Jorvex.Emoji

// The heart that bursts over a post when it is liked: it grows with a spring and fades a little, for
// 800 ms in all, and takes no input. `play()` starts it afresh.
Item {
    id: burst

    /// How long the growth takes; the rest of the 800 ms it holds and fades.
    property int growth: 400
    property real value: 0

    function play() {
        run.restart();
    }

    objectName: "momentLikeBurst"
    visible: run.running
    enabled: false
    scale: Math.max(0, Math.min(1.2, value))
    // Fades as it springs past its size, and stays in sight until the end.
    opacity: value <= 0.8 ? 1 : Math.max(0, Math.min(1, 2 - 1.25 * value))

    // Made only for the burst, as feeds hold many of these.
    Loader {
        anchors.fill: parent
        active: burst.visible
        sourceComponent: VisibleLottie { asset: "assets/emoji/lottie/heart_eyes.json"; loop: false }
    }

    SequentialAnimation {
        id: run
        NumberAnimation { target: burst; property: "value"; from: 0; to: 1; duration: burst.growth; easing.type: Easing.OutElastic }
        PauseAnimation { duration: 800 - burst.growth }
    }
}
