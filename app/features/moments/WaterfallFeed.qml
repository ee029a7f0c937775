import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.Moments
import Jorvex.Views

// The feed as a waterfall: one column of tiles, or two from a width of 420 on, each tile under the column
// that was shortest. It scrolls as one; each column is a list of only its own posts that follows the scroll
// and creates only the tiles in sight, so a thousand posts cost what a screenful does.
Flickable {
    id: flow

    required property MomentsPageState holder
    /// Above the columns, scrolling with them.
    property Component header
    readonly property real columnsTop: head.height + gap
    readonly property real gap: 8
    readonly property real offset: Math.max(0, contentY - columnsTop)
    property real columnsHeight: 0

    objectName: "momentsFeed"
    clip: true
    contentWidth: width
    contentHeight: columnsTop + columnsHeight + end.height
    boundsBehavior: Flickable.StopAtBounds
    onWidthChanged: holder.arrange(width)
    Component.onCompleted: holder.arrange(width)
    // Asked for after the move, not within it: the footer that a next page brings changes the height, and the
    // height may move the flow back within its bounds.
    onContentYChanged: if (contentHeight > height && contentY + height >= contentHeight - 500) Qt.callLater(holder.nearEnd)

    function measure() {
        let tallest = 0;
        for (let column = 0; column < columns.count; ++column)
            tallest = Math.max(tallest, columns.itemAt(column)?.contentHeight ?? 0);
        columnsHeight = tallest;
    }

    Loader { id: head; width: flow.width; sourceComponent: flow.header }

    Repeater {
        id: columns
        model: flow.holder.moments.count > 0 ? flow.holder.columnCount : 0
        ListView {
            id: column
            required property int index
            x: flow.gap + index * (flow.holder.tileWidth + flow.gap)
            // Held in sight while the flow scrolls past its top, showing what lies at the flow's offset.
            y: flow.columnsTop + flow.offset
            width: flow.holder.tileWidth
            height: flow.height
            spacing: flow.gap
            interactive: false
            // Making a tile above the view moves the column's origin while the column moves: the column
            // catches up with its origin once that move is over, where a binding would stop at the loop.
            property bool following: false
            function follow() {
                if (following) {
                    Qt.callLater(follow);
                    return;
                }
                following = true;
                contentY = originY + flow.offset;
                following = false;
            }
            onOriginYChanged: follow()
            Component.onCompleted: follow()
            Connections {
                target: flow
                function onOffsetChanged() { column.follow(); }
            }
            // Tiles beyond the view are made between frames, and a wide margin keeps a fast scroll from
            // catching up with them and making them within a frame.
            cacheBuffer: 3000
            model: flow.holder.column(index)
            // After the move that made the tiles: a new height may move the flow back within its bounds, and
            // with it the columns, which are still being moved.
            onContentHeightChanged: Qt.callLater(flow.measure)
            delegate: WaterfallMomentCard {
                required property moment row
                objectName: "moment-" + row.id
                width: column.width
                moment: row
                onOpened: flow.holder.openMoment(row.id, false)
                onLikeRequested: flow.holder.like(row.id)
                onAuthorOpened: flow.holder.openAuthor(row.id)
                onMenuRequested: position => flow.holder.openMenuAt(row.id, position, Qt.size(flow.Window.width, flow.Window.height))
            }
        }
    }

    Loader {
        y: flow.columnsTop
        width: flow.width
        height: flow.height - flow.columnsTop
        active: flow.holder.moments.count === 0
        sourceComponent: flow.holder.moments.loading ? loading : flow.holder.moments.error ? failed : empty
    }
    Component { id: loading; LoadingState {} }
    Component { id: failed; ErrorState { message: flow.holder.moments.error; onRetry: flow.holder.refresh() } }
    Component { id: empty; SocialEmptyState { title: Texts.get("no_moments"); icon: "article" } }

    MomentsFeedEnd {
        id: end
        y: flow.columnsTop + flow.columnsHeight
        width: flow.width
        holder: flow.holder
    }
}
