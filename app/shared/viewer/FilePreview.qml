import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views

// A picture or a video that must be downloaded before it can be shown, as those of the file assistant must.
ViewerShell {
    id: page

    property string name
    property bool isVideo: false
    // The local file; empty until it is there.
    property string file
    property bool failed: false
    // From 0 to 1; negative while unknown.
    property real progress: -1
    readonly property bool showsFailure: failed || (video.item as VideoPlayer)?.failed === true

    caption: name

    Rectangle { anchors.fill: parent; visible: page.file === "" || page.showsFailure; color: Theme.shade }
    Loader {
        anchors.fill: parent
        active: page.file !== "" && !page.failed && !page.isVideo
        sourceComponent: ZoomableChatPhoto { image: Media.localFile(page.file) }
    }
    Loader {
        id: video
        anchors.fill: parent
        active: page.file !== "" && !page.failed && page.isVideo
        visible: !page.showsFailure
        focus: true
        sourceComponent: VideoPlayer { source: Media.localFile(page.file) }
    }
    Item {
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: page.file === "" && !page.failed

        Spinner { anchors.fill: parent; visible: page.progress < 0; color: Theme.onFill }
        ProgressRing { anchors.fill: parent; visible: page.progress >= 0; value: page.progress; trackColor: ViewerStyle.progressTrack }
    }
    Label {
        anchors.centerIn: parent
        visible: page.showsFailure
        text: Texts.pick("无法预览此格式，请返回后另存文件", "無法預覽此格式，請返回後另存檔案", "This format cannot be previewed. Go back and save the file.")
        color: Theme.onFill
    }
}
