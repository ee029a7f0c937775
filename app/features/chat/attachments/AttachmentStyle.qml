pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of picture, video, GIF and voice bubbles.
QtObject {
    readonly property color mediaMeta: Theme.pick("#888888", "#99FFFFFF")
    readonly property color gifBadge: "#99000000"
    readonly property color metaShade: "#80000000"
    // Under the time on a picture, so that it reads on a white one as on a dark one.
    readonly property color metaPill: "#66000000"
    // Around a picture, so that a light one does not melt into the background.
    readonly property color pictureFrame: Theme.pick("#1F000000", "#1FFFFFFF")
    readonly property color picturePlaceholder: Theme.pick("#DDDFE2", "#2C2E32")
    readonly property color videoPlayPressed: "#B8000000"
    readonly property color videoPlay: "#94000000"
    readonly property color videoPlayBorder: "#80FFFFFF"
    readonly property color videoUploadTrack: "#40FFFFFF"
    readonly property color voiceInk: Theme.pick("#172239", "#FFFFFF")
    readonly property color voiceAccent: Theme.pick("#264EDB", "#91B7FF")
    readonly property color voiceButton: "#264EDB"
    readonly property color voiceWaveIdle: Theme.pick("#B5C5E6", "#586D91")
    readonly property color voiceMeta: Theme.pick("#66728A", "#B4C1D5")
}
