import QtQuick
import QtQuick.Window
import Jorvex.People
import Jorvex.Rtc
import Jorvex.Theme
import Jorvex.Views

// One slot of the video grid: the own camera, a remote user's video, or an empty dark slot. Until the video
// draws its first frame, while the camera is off and once frames stop, it shows the person's avatar; the name
// sits in the lower left corner.
Rectangle {
    id: tile

    required property var slot
    required property var media
    readonly property bool own: slot.kind === "own"
    readonly property bool remote: slot.kind === "remote"
    readonly property bool live: own ? media.localVideo : remote && media.engine !== null && media.channelId !== ""
    readonly property bool picture: live && slot.video === true && video.item !== null && video.item.hasPicture

    objectName: remote ? "meetingTile-" + slot.uid : own ? "meetingTileOwn" : "meetingTileEmpty"
    radius: Theme.radiusM
    clip: true
    color: slot.kind === "empty" ? MeetingStyle.emptyTile : MeetingStyle.tile

    Icon {
        anchors.centerIn: parent
        visible: slot.kind === "empty"
        name: "grid_view"
        size: Theme.fontHeadline
        color: MeetingStyle.tileIcon
    }
    AvatarView {
        objectName: "meetingTileAvatar"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -Theme.spaceS
        visible: tile.slot.kind !== "empty" && !tile.picture
        name: tile.slot.avatarName ?? ""
        avatar: tile.slot.avatar ?? ""
        colorSeed: tile.slot.avatarSeed
        size: Math.round(Math.min(96, tile.height / 2.4))
    }
    Loader {
        id: video
        anchors.fill: parent
        // The last frame of a camera that was turned off stays in the view: it shows only while pictures come.
        opacity: tile.picture ? 1 : 0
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
            objectName: "meetingTileName"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Theme.spaceS; rightMargin: Theme.spaceS }
            text: tile.slot.name
            size: Theme.fontSmall
            color: Theme.onFill
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
