import QtQuick
import Jorvex.BubbleFrame
import Jorvex.Views

// A bubble that is one button, which tells its row when it is clicked.
Pressable {
    id: card

    required property BubbleInputs bubble

    onClicked: bubble.activated()

    background: BubbleShape { bubble: card.bubble }
}
