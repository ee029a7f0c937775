import QtQuick
import QtQuick.Window
import Jorvex.Rtc
import Jorvex.Theme
import Jorvex.Views

// One slot of the video grid: the own camera, a remote user's video, or an empty dark slot. Without a
// picture it shows a person; the name sits in the lower left corner.
Rectangle {
    id: tile

    required property var slot
    required property var media
    readonly property bool own: slot.kind === "own"
    readonly property bool remote: slot.kind === "remote"
    readonly property bool live: own ? media.localVideo : remote && media.engine !== null && media.channelId !== ""

    objectName: remote ? "meetingTile-" + slot.uid : own ? "meetingTileOwn" : "meetingTileEmpty"
    radius: Theme.radiusM
    clip: true
    color: slot.kind === "empty" ? MeetingStyle.emptyTile : MeetingStyle.tile

    Icon {
        anchors.centerIn: parent
        visible: !tile.live
        name: slot.kind === "empty" ? "grid_view" : "person"
        size: slot.kind === "empty" ? Theme.fontHeadline : Math.min(56, tile.height / 2.5)
        color: MeetingStyle.tileIcon
    }
    Loader {
        anchors.fill: parent
        // A tile of a page out of view receives no video.
        active: tile.live && tile.visible
        sourceComponent: RtcVideoView {
            engine: tile.media.engine
            remote: tile.remote
            uid: tile.remote ? tile.slot.uid : ""
            channelId: tile.remote ? tile.media.channelId : ""
            shownSize: Qt.size(tile.width * Screen.devicePixelRatio, tile.height * Screen.devicePixelRatio)
        }
    }
    Rectangle {
        visible: tile.slot.kind !== "empty"
        anchors { left: parent.left; bottom: parent.bottom; margins: Theme.spaceS }
        width: Math.min(caption.implicitWidth + 2 * Theme.spaceS, tile.width - 2 * Theme.spaceS)
        height: caption.implicitHeight + Theme.spaceXs
        radius: Theme.radiusS
        color: MeetingStyle.caption

        Label {
            id: caption
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Theme.spaceS; rightMargin: Theme.spaceS }
            text: tile.slot.name
            size: Theme.fontSmall
            color: Theme.onFill
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
