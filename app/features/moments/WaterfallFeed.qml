import QtQuick
import Jorvex.I18n
import Jorvex.MomentRecords
import Jorvex.Moments
import Jorvex.Views

// The feed as a waterfall: one column of tiles, or two from a width of 420 on, each tile under the column
// that was shortest. The holder places every tile before it is made, so only the tiles near the view exist,
// above it as below it; as the feed scrolls, a tile that leaves is handed the post that comes, and a thousand
// posts cost what a screenful does.
Flickable {
    id: flow

    required property MomentsPageState holder
    /// Above the columns, scrolling with them.
    property Component header
    readonly property real columnsTop: head.height + gap
    readonly property real gap: 8

    objectName: "momentsFeed"
    clip: true
    contentWidth: width
    contentHeight: columnsTop + holder.columnsHeight + end.height
    boundsBehavior: Flickable.StopAtBounds
    // A screen reader is told of the tiles that show, as the kit's scrolling views tell of their rows.
    Accessible.role: Accessible.List
    Accessible.ignored: !visible
    onWidthChanged: holder.arrange(width)
    onHeightChanged: showTiles()
    onColumnsTopChanged: showTiles()
    Component.onCompleted: {
        holder.arrange(width);
        showTiles();
    }
    onContentYChanged: {
        showTiles();
        // Asked for after the move, not within it: the footer that a next page brings changes the height,
        // and the height may move the flow back within its bounds.
        if (contentHeight > height && contentY + height >= contentHeight - 500)
            Qt.callLater(holder.nearEnd);
    }

    function showTiles() { holder.showTiles(contentY - columnsTop, height); }

    // The tiles in the margins take the keyboard too, and the feed brings each in as it does. Tab walks the
    // tiles in the order of the feed, which is the order of their places, not the order they were made in.
    FocusFollower { target: flow }
    PlaceOrder { target: flow.contentItem }

    Loader { id: head; width: flow.width; sourceComponent: flow.header }

    Repeater {
        model: flow.holder.tiles
        delegate: WaterfallMomentCard {
            required property moment row
            required property rect place
            required property bool shown
            objectName: shown ? "moment-" + row.id : ""
            visible: shown
            // The tiles in the margins wait unseen: clipped away, they would still be drawn in every frame.
            opacity: y + height > flow.contentY && y < flow.contentY + flow.height ? 1 : 0
            x: place.x
            y: flow.columnsTop + place.y
            width: place.width
            height: place.height
            moment: row
            onOpened: flow.holder.openMoment(row.id, false)
            onLikeRequested: flow.holder.like(row.id)
            onAuthorOpened: flow.holder.openAuthor(row.id)
            onMenuRequested: position => flow.holder.openMenuAt(row.id, position, Qt.size(flow.Window.width, flow.Window.height))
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
        y: flow.columnsTop + flow.holder.columnsHeight
        width: flow.width
        holder: flow.holder
    }
}
