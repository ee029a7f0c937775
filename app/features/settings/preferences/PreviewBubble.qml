import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A sample message on a background preview: round but for the bottom corner on the sender's side.
Rectangle {
    id: bubble

    property alias text: words.text
    property bool outgoing: false

    width: words.implicitWidth + 24
    height: words.implicitHeight + 16
    radius: Theme.radiusXl

    Shadow { radius: bubble.radius; blur: 4; offset: 2; color: PreferencesStyle.bubbleShadow }
    Rectangle {
        anchors.bottom: parent.bottom
        x: bubble.outgoing ? parent.width - width : 0
        width: bubble.radius
        height: bubble.radius
        radius: Theme.radiusXs
        color: bubble.color
    }
    Label {
        id: words
        x: 12
        y: 8
        width: Math.min(implicitWidth, 240)
        wrapMode: Text.Wrap
        color: PreferencesStyle.bubbleText
    }
}
