import QtQuick
import Jorvex.Theme
import Jorvex.Views

// An announcement in one line that scrolls without end. A compact one stands still while it fits.
Item {
    id: ticker

    property string text
    property color color: Theme.text
    property bool compact: false

    readonly property string line: text.replace(/[\r\n\u2028\u2029]+/g, " ")
    readonly property int size: compact ? Theme.fontNote : Theme.fontBody
    readonly property bool scrolls: !Theme.reducedMotion && (!compact || first.implicitWidth > width)
    readonly property real loopWidth: Math.max(width, Math.ceil(first.implicitWidth) + 36)
    readonly property int millisecondsPerPixel: 24
    // How far the strip has moved within its loop.
    property real shift: 0

    implicitHeight: Math.ceil(first.implicitHeight) + 2
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.ignored: !visible
    Accessible.name: text
    onTextChanged: shift = 0

    Sight { id: sight }
    // A step moves it by one whole pixel, which keeps the letters sharp and draws no frame in between.
    Timer {
        running: ticker.scrolls && sight.inSight
        repeat: true
        interval: ticker.millisecondsPerPixel
        property double last
        onRunningChanged: last = Date.now()
        onTriggered: {
            const now = Date.now();
            ticker.shift = (ticker.shift + Math.max(0, now - last) / interval) % ticker.loopWidth;
            last = now;
        }
    }
    Label {
        id: first
        x: ticker.scrolls ? -Math.round(ticker.shift) : 0
        width: ticker.scrolls ? ticker.loopWidth : ticker.width
        height: ticker.height
        text: ticker.line
        size: ticker.size
        color: ticker.color
        Accessible.ignored: true
    }
    Label {
        x: first.x + ticker.loopWidth
        height: ticker.height
        visible: ticker.scrolls
        text: visible ? ticker.line : ""
        size: ticker.size
        color: ticker.color
        Accessible.ignored: true
    }
}
