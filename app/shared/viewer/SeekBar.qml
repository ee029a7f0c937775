import QtQuick
import QtQuick.Templates as T
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views

// The position in a video, between the time played and the length. It seeks when it is let go.
T.Slider {
    id: bar

    property real playedTo: 0
    property real duration: 0
    /// Two-digit minutes, and hours from an hour on, in place of the player's usual clock.
    property bool paddedClock: false

    signal sought(real milliseconds)

    function clock(milliseconds) {
        return paddedClock ? Viewers.formatDuration(milliseconds) : Viewers.formatClock(milliseconds)
    }

    implicitHeight: 28
    leftPadding: length.implicitWidth + 14
    rightPadding: leftPadding
    to: Math.max(1, duration)
    focusPolicy: Qt.TabFocus
    Accessible.name: Texts.pick("播放进度", "播放進度", "Playback position")
    Keys.onLeftPressed: sought(Math.max(0, playedTo - 5000))
    Keys.onRightPressed: sought(Math.min(duration, playedTo + 5000))
    onPressedChanged: if (!pressed) sought(value)

    Binding on value {
        when: !bar.pressed
        value: bar.playedTo
        delayed: true
        restoreMode: Binding.RestoreNone
    }

    background: Item {
        Label { objectName: "videoPosition"; height: bar.height; text: bar.clock(bar.value); size: Theme.fontNote; color: Theme.onFill }
        Label { id: length; objectName: "videoLength"; x: bar.width - width; height: bar.height; text: bar.clock(bar.duration); size: Theme.fontNote; color: Theme.onFill }
        Rectangle {
            x: bar.leftPadding
            y: (bar.height - height) / 2
            width: bar.availableWidth
            height: 4
            radius: Theme.radiusTiny
            color: ViewerStyle.seekTrack

            Rectangle { width: bar.visualPosition * parent.width; height: 4; radius: Theme.radiusTiny; color: Theme.onFill }
        }
    }
    handle: Rectangle {
        x: bar.leftPadding + bar.visualPosition * (bar.availableWidth - width)
        y: (bar.height - height) / 2
        width: 14
        height: 14
        radius: 7
        scale: bar.pressed || bar.visualFocus ? 1.3 : 1
        color: Theme.onFill
    }
}
