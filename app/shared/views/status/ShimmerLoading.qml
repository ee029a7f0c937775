import QtQuick
import Jorvex.Theme

// Sweeps a highlight over the SkeletonBoxes inside it.
Item {
    id: shimmer

    property real slide
    // Where the highlight is, in this item's coordinates.
    readonly property real sweep: (0.5 + 1.15 * slide) * width

    NumberAnimation on slide {
        running: shimmer.visible && Theme.awake
        from: -2
        to: 2
        duration: 1500
        easing.type: Easing.InOutSine
        loops: Animation.Infinite
    }
}
