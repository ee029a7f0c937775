import QtQuick
import Jorvex.Moments
import Jorvex.Theme
import Jorvex.Viewer

// A post's pictures over the whole window: its position among them at the top and as dots at the bottom.
ViewerShell {
    id: page

    property var urls: []
    property int index: 0

    objectName: "momentImageViewer"
    pages: urls.length > 1
    caption: pages ? `${index + 1} / ${urls.length}` : ""
    onStep: delta => index = Math.max(0, Math.min(urls.length - 1, index + delta))

    MomentMediaActions { id: actions }

    ZoomableChatPhoto {
        anchors.fill: parent
        image: Viewers.largeVariant(page.urls[page.index])
        onStep: delta => page.step(delta)
        onActionsRequested: actions.open(page.urls[page.index])
    }

    Row {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        visible: page.pages
        spacing: 6
        Repeater {
            model: page.pages ? page.urls.length : 0
            Rectangle {
                required property int index
                objectName: index === page.index ? "momentPageDotCurrent" : "momentPageDot"
                width: index === page.index ? 20 : 8
                height: 8
                radius: 4
                color: Theme.onFill
                opacity: index === page.index ? 1 : 0.38
            }
        }
    }
}
