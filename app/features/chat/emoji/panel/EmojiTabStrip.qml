import QtQuick
import Jorvex.ChatEmoji
import Jorvex.Emoji
import Jorvex.Theme
import Jorvex.Views

// One cell for each page of the emoji panel.
ScrollList {
    id: strip

    required property EmojiPickerState picker

    objectName: "emoji-tabs"
    height: 36
    orientation: ListView.Horizontal
    spacing: Theme.spaceTiny
    model: picker.tabs

    delegate: Pressable {
        id: cell

        required property panelTab row
        required property int index
        readonly property bool chosen: index === strip.picker.tab

        width: 36
        height: 36
        radius: Theme.radiusM
        color: chosen ? EmojiStyle.chosenTab : "transparent"
        tip: row.name
        Accessible.role: Accessible.PageTab
        Accessible.ignored: !visible
        Accessible.selected: chosen
        onClicked: strip.picker.goPage(index)
        onActiveFocusChanged: if (activeFocus) strip.positionViewAtIndex(index, ListView.Contain)

        Icon {
            anchors.centerIn: parent
            name: cell.row.isEmoji ? "sentiment_satisfied_alt" : cell.row.isFavorites ? "favorite_border" : ""
            color: !cell.chosen ? Theme.secondaryText : cell.row.isEmoji ? Theme.accentText : Theme.error
        }
        VisibleLottie {
            anchors.centerIn: parent
            width: 22
            height: 22
            asset: cell.row.preview
            playing: cell.chosen
        }
        Icon {
            anchors { right: parent.right; bottom: parent.bottom; margins: Theme.spaceTiny }
            visible: cell.row.forMembers
            name: "diamond"
            size: Theme.fontCaption
            color: EmojiStyle.favoritesIcon
        }
    }
}
