import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A centred pill: a date, a system message, or the trace of a recalled one.
Item {
    id: line

    property alias text: label.text
    property alias weight: label.weight
    property real margin: 8
    property real shade: 0.15

    implicitHeight: pill.height + 2 * margin

    Rectangle {
        id: pill
        x: Math.round((line.width - width) / 2)
        y: line.margin
        width: Math.ceil(label.contentWidth) + 24
        height: Math.ceil(label.height) + 6
        radius: Theme.radiusL
        // White text needs a darker pill on a light background, and a black pill is lost on a dark one.
        color: Theme.dark ? Theme.fade(Theme.onFill, line.shade - 0.03) : Theme.fade(Theme.shade, line.shade + 0.17)
    }
    Label {
        id: label
        x: 32
        y: line.margin + 3
        width: line.width - 64
        size: Theme.fontNote
        color: Theme.onFill
        wrapMode: Text.Wrap
        maximumLineCount: 12
        horizontalAlignment: Text.AlignHCenter
    }
}
