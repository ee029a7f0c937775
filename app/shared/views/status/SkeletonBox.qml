import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A grey box in place of what is loading. Inside a ShimmerLoading, name that as `shimmer`.
Rectangle {
    id: box

    property ShimmerLoading shimmer
    // The sweep's place in this box, from 0 to 1 while it passes.
    readonly property real glint: shimmer ? (shimmer.sweep - mapToItem(shimmer, 0, 0).x) / Math.max(1, width) : -10

    function shade(position: real): color {
        const distance = Math.abs(position - glint) * width / Math.max(1, (shimmer?.width ?? 0) / 2);
        return Theme.mix(KitStyle.skeletonShine, Theme.skeleton, distance);
    }

    radius: Theme.radiusXs
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: box.shade(0) }
        GradientStop { position: 0.5; color: box.shade(0.5) }
        GradientStop { position: 1; color: box.shade(1) }
    }
}
