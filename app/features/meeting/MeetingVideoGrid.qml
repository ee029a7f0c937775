import QtQuick
import Jorvex.Rtc
import Jorvex.Theme
import Jorvex.Views

// The pictures of those in the room, own camera first, three rows a page. Only the pages in view exist, and
// with them their tiles: a tile that nobody sees receives no video, and one that is seen receives it at its
// shown size.
Column {
    id: grid

    required property var media

    spacing: Theme.spaceM

    ListView {
        id: pager
        FocusFollower { target: pager }
        Accessible.role: Accessible.List
        Accessible.ignored: !visible
        objectName: "meetingVideoPages"
        width: parent.width
        height: grid.media.gridHeight
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 0
        clip: true
        model: grid.media.pageCount
        currentIndex: grid.media.page
        onCurrentIndexChanged: grid.media.page = currentIndex

        delegate: Grid {
            id: page
            required property int index
            // The list keeps a page that touches its edge; only one that is in view at all is drawn.
            readonly property bool shown: x + width > pager.contentX + 1 && x < pager.contentX + pager.width - 1
            width: pager.width
            height: pager.height
            visible: shown
            columns: grid.media.columns
            spacing: grid.media.gap

            Repeater {
                model: grid.media.pages[page.index] ?? []
                delegate: MeetingVideoTile {
                    required property var modelData
                    width: grid.media.tileWidth
                    height: grid.media.tileHeight
                    slot: modelData
                    media: grid.media
                }
            }
        }
    }
    Row {
        objectName: "meetingVideoDots"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: grid.media.pageCount > 1
        spacing: Theme.spaceS
        Repeater {
            model: grid.media.pageCount
            delegate: Rectangle {
                required property int index
                readonly property bool current: index === grid.media.page
                width: current ? 16 : 8
                height: 8
                radius: height / 2
                color: current ? MeetingStyle.linked : MeetingStyle.dotIdle
                Behavior on width { NumberAnimation { duration: 180 } }
            }
        }
    }
}
