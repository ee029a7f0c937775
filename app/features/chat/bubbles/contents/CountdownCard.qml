import QtQuick
import Jorvex.Bubbles
import Jorvex.I18n
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// A countdown that shows the same number to every member at the same moment.
GradientBox {
    id: card

    property alias text: ticker.text
    property alias start: ticker.start
    readonly property bool ended: ticker.secondsLeft === 0
    // The two ends of the gradient, then the accent.
    readonly property var shades: ended ? BubbleStyle.countdownEnded
        : ticker.colorKey === "green" ? BubbleStyle.countdownGreen
        : ticker.colorKey === "blue" ? BubbleStyle.countdownBlue : BubbleStyle.countdownRed
    readonly property color accent: shades[2]

    objectName: "countdownCard"
    width: 228
    height: track.y + track.height + 18
    radius: 14
    colors: [shades[0], shades[1]]
    Accessible.role: Accessible.StaticText
    Accessible.ignored: !visible
    Accessible.name: ticker.title + "，" + (ended ? heading.text
        : Texts.pick(`剩余 ${number.text} 秒`, `剩餘 ${number.text} 秒`, `${number.text} seconds remaining`))

    CountdownTicker { id: ticker; running: sight.inSight }
    Sight { id: sight }

    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: "transparent"
        border.color: Theme.fade(card.accent, 0.42)
    }
    CenteredLabel {
        id: title
        x: 16
        y: 16
        width: card.width - 32
        text: ticker.title
        size: Theme.fontSubtitle
        weight: Font.DemiBold
        color: Theme.onFill
        maximumLineCount: 3
    }
    Icon {
        x: heading.x - 20
        y: heading.y + 2
        name: card.ended ? "check_circle" : "timer"
        size: Theme.fontSubtitle
        color: card.accent
    }
    Label {
        id: heading
        x: Math.round((card.width - width + 20) / 2)
        y: title.y + Math.ceil(title.height) + 6
        height: 20
        text: card.ended ? Texts.get("ended")
            : Texts.pick(`${ticker.seconds} 秒倒计时`, `${ticker.seconds} 秒倒數`, `${ticker.seconds}s countdown`)
        size: Theme.fontNote
        color: card.accent
    }
    Label {
        id: number
        x: 16
        y: heading.y + heading.height
        width: card.width - 32
        height: 76
        text: ticker.secondsLeft
        size: 58
        weight: Font.Bold
        color: card.accent
        fontSizeMode: Text.HorizontalFit
        horizontalAlignment: Text.AlignHCenter
    }
    Rectangle {
        id: track
        x: 20
        y: number.y + number.height + 2
        width: card.width - 40
        height: 4
        radius: Theme.radiusTiny
        color: BubbleStyle.countdownTrack

        Rectangle {
            width: track.width * ticker.secondsLeft / Math.max(1, ticker.seconds)
            height: track.height
            radius: Theme.radiusTiny
            color: card.accent
        }
    }
}
