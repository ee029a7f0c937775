import QtQuick
import Jorvex.Auth
import Jorvex.Theme
import Jorvex.Views

// The frame of the signed-out screens: one centred card whose children form a scrolling column. With a
// title or a way back it has a header; a page with steps takes the back arrow over through `Nav`.
Rectangle {
    id: layout

    default property alias content: body.content
    property alias spacing: body.spacing
    property alias title: header.title
    property alias showBack: header.showBack
    // The room of a message that comes and goes under the fields: the card grows downwards by it, so that
    // nothing above it moves.
    property real transientHeight: 0

    color: AuthStyle.desktopBackground

    Rectangle {
        x: Math.round((layout.width - width) / 2)
        readonly property real steadyHeight: Math.min(body.y + body.implicitHeight - layout.transientHeight, layout.height - 32)

        y: Math.round((layout.height - steadyHeight) / 2)
        width: Math.min(456, layout.width - 24)
        // Where the window is too short for the message as well, the column scrolls rather than the card moving.
        height: Math.min(body.y + body.implicitHeight, layout.height - 16 - y)
        radius: Theme.radiusL
        color: Theme.card
        border.color: Theme.divider

        PageBar {
            id: header
            width: parent.width
            height: 52
            visible: title !== "" || showBack
            showBack: false
            color: "transparent"
        }
        ScrollColumn {
            id: body
            y: header.visible ? header.height : 0
            width: parent.width
            height: parent.height - y
            horizontalPadding: layout.width < 440 ? 18 : 36
            verticalPadding: 22
            showsScrollBar: true
        }
    }
}
