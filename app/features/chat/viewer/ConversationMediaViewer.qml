import QtQuick
import Jorvex.Attachments
import Jorvex.ChatViewer
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views

ViewerShell {
    id: page

    readonly property string mediaKey: viewer.mediaKey

    pages: viewer.pages
    busy: viewer.busy
    caption: viewer.caption
    onStep: delta => viewer.step(delta)
    // The menu key offers what a right click on the item offers.
    Keys.onMenuPressed: viewer.showActions()
    // Every item gets a view of its own, which starts unzoomed and with a fresh player.
    onMediaKeyChanged: {
        stage.sourceComponent = null;
        stage.sourceComponent = mediaKey === "" ? unavailable : viewer.current.type === "video" ? video : picture;
    }

    ConversationMediaViewerState { id: viewer }

    Loader { id: stage; anchors.fill: parent; focus: true; sourceComponent: unavailable }

    Component {
        id: picture

        ChatImagePreview {
            id: preview
            message: viewer.current
            onStep: delta => viewer.step(delta)
            onActionsRequested: viewer.showActions()

            Connections {
                target: viewer
                function onSaveRequested() { Viewers.savePhoto(preview.source); }
            }
        }
    }
    Component {
        id: video

        VideoPlayer {
            id: player
            source: ChatMedia.source(viewer.current)
            cover: ChatMedia.preview(viewer.current)
            fileSize: viewer.current.mediaSize
            paddedClock: true
            onStep: delta => viewer.step(delta)
            onActionsRequested: viewer.showActions()

            Connections {
                target: viewer
                function onSaveRequested() { player.save(); }
            }
        }
    }
    Component {
        id: unavailable

        Rectangle {
            color: Theme.shade

            Label { anchors.centerIn: parent; text: Texts.pick("内容已失效", "內容已失效", "Media unavailable"); size: Theme.fontSubtitle; color: Theme.onFill }
        }
    }
}
