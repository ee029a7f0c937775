import QtQuick
import Jorvex.Viewer

// A fixed list of pictures.
ViewerShell {
    id: page

    property var sources: []
    property int index: 0
    // The name of a downloaded file.
    property string title

    pages: sources.length > 1
    caption: pages ? `${index + 1} / ${sources.length}` : title
    onStep: delta => index = Math.max(0, Math.min(sources.length - 1, index + delta))

    PhotoPreview {
        anchors.fill: parent
        source: page.sources[page.index]
        shares: page.title !== ""
        onStep: delta => page.step(delta)
    }
}
