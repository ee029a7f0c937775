import QtQuick
import QtQuick.Templates as T
import Jorvex.ChatEmoji
import Jorvex.Views

// The selected page of the emoji panel. Only the cells in view exist, however large the pack.
Item {
    id: page

    required property EmojiPickerState picker
    readonly property int gap: picker.showsFavorites ? 6 : 8
    readonly property int inset: 10 - gap / 2

    clip: true

    Connections {
        target: page.picker

        function onPageTurned(direction: int) {
            grid.currentIndex = 0;
            grid.positionViewAtBeginning();
            slide.from = direction * 48;
            entrance.restart();
        }
    }
    ParallelAnimation {
        id: entrance

        NumberAnimation { id: slide; target: grid; property: "x"; to: 0; duration: 200; easing.type: Easing.OutCubic }
        NumberAnimation { target: grid; property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }

    GridView {
        id: grid
        FocusFollower { target: grid }
        Accessible.role: Accessible.List
        Accessible.ignored: !visible

        objectName: "emoji-grid"
        width: page.width
        height: page.height
        leftMargin: page.inset
        topMargin: page.inset
        bottomMargin: page.inset
        cellWidth: Math.max(1, Math.floor((width - 2 * page.inset) / (page.picker.showsFavorites ? 5 : 6)))
        cellHeight: cellWidth
        cacheBuffer: 0
        interactive: false
        keyNavigationEnabled: true
        activeFocusOnTab: true
        pixelAligned: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.picker.cells
        T.ScrollBar.vertical: ScrollBar {}

        delegate: EmojiTile {
            width: grid.cellWidth
            height: grid.cellHeight
            margin: page.gap / 2
            onClicked: page.picker.activate(row)
            onPressAndHold: page.picker.toggleFavorite(row)
        }

        WheelScroller { target: grid }
    }
}
