import QtQuick
import Jorvex.Theme

// The background of a bubble. Inside a run its corners on the sender's side are tighter.
Rectangle {
    id: shape

    required property BubbleInputs bubble

    radius: Theme.radiusM
    color: bubble.fill

    Rectangle {
        x: shape.bubble.isOutgoing ? shape.width - width : 0
        y: shape.bubble.isTopOfRun ? shape.radius : 0
        width: 2 * shape.radius
        height: shape.height - y - (shape.bubble.isBottomOfRun ? shape.radius : 0)
        visible: !shape.bubble.isTopOfRun || !shape.bubble.isBottomOfRun
        radius: Theme.radiusXs
        color: shape.color
    }
}
