import QtQuick
import Jorvex.I18n
import Jorvex.Moments
import Jorvex.Router
import Jorvex.Viewer

// A post's video over the whole window. A long press or a secondary click pauses it and offers to forward,
// save or keep it; a swipe to the right closes it.
ViewerShell {
    id: page

    property string url
    property string cover

    objectName: "momentVideoPage"

    // Whether the video played before the sheet paused it.
    property bool resumes: false

    MomentMediaActions {
        id: actions
        onFinished: if (page.resumes && page.Nav.isCurrent && player.screen && !player.playing) player.screen.toggle()
    }

    VideoPlayer {
        id: player
        anchors.fill: parent
        source: page.url
        cover: page.cover
        // A post's video is waited for longer and, when private, downloaded whole rather than given up.
        recovery: VideoPlayback.Patient
        failureText: Texts.pick("加载失败，点击重试", "載入失敗，點擊重試", "Failed to load. Retry")
        onStep: delta => { if (delta < 0) page.Nav.close(); }
        onActionsRequested: {
            page.resumes = player.playing;
            if (player.playing)
                player.screen.toggle();
            actions.open(page.url, page.cover, true);
        }
    }
}
