import QtQuick
import Jorvex.ChatTools
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Views

// One favourite. Dragged far enough towards the start, it is removed at once.
Item {
    id: line

    required property favoriteRow row
    required property int index

    signal opened
    signal removeAsked
    signal swipedAway

    implicitHeight: card.height + 1
    clip: true

    Rectangle {
        anchors { fill: card; margins: Theme.spaceXs }
        visible: card.x < 0
        radius: Theme.radiusL
        color: Theme.error
        Icon {
            anchors { right: parent.right; rightMargin: Theme.spaceXl; verticalCenter: parent.verticalCenter }
            name: "delete"
            size: Theme.fontHeadline
            color: Theme.onFill
        }
    }
    Pressable {
        id: card

        objectName: "favoriteRow"
        width: line.width
        height: body.height + 2 * Theme.spaceL
        color: Theme.surface
        text: line.row.preview
        onClicked: line.opened()

        Behavior on x { enabled: !swipe.dragged; NumberAnimation { duration: 150 } }

        // Measured in the row, since the card moves under the pointer.
        MouseArea {
            id: swipe
            property real pressX
            property bool dragged
            anchors.fill: parent
            onPressed: mouse => {
                pressX = mapToItem(line, mouse.x, 0).x;
                dragged = false;
            }
            onPositionChanged: mouse => {
                const moved = mapToItem(line, mouse.x, 0).x - pressX;
                dragged = dragged || Math.abs(moved) > 12;
                if (dragged)
                    card.x = Math.min(0, moved);
            }
            onReleased: {
                if (dragged && card.x < -card.width * 0.35)
                    line.swipedAway();
                dragged = false;
                card.x = 0;
            }
            onClicked: if (!dragged) line.opened()
        }
        Column {
            id: body
            x: Theme.spaceXl
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceXl
            spacing: Theme.spaceL

            Loader {
                width: parent.width
                active: line.row.isPhoto
                visible: active
                sourceComponent: Item {
                    height: 180
                    Picture {
                        id: photo
                        objectName: "favoritePhoto"
                        width: Math.min(parent.width, 240)
                        height: parent.height
                        radius: Theme.radiusM
                        visible: line.row.photo !== ""
                        source: line.row.photoThumbnail !== "" ? line.row.photoThumbnail : line.row.photo
                    }
                    Icon { visible: line.row.photo === ""; name: "broken_image"; size: 40; color: Theme.secondaryText }
                }
            }
            Loader {
                width: parent.width
                active: line.row.isLocation
                visible: active
                sourceComponent: Item {
                    height: Math.round(width / 1.9)
                    Rectangle { anchors.fill: parent; radius: Theme.radiusL; color: Theme.field }
                    Picture { id: map; objectName: "favoriteMap"; anchors.fill: parent; radius: Theme.radiusL; source: line.row.map }
                    Spinner { anchors.centerIn: parent; visible: map.status === Picture.Loading }
                    Column {
                        anchors.centerIn: parent
                        visible: map.status === Picture.Error
                        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "map"; size: Theme.fontDisplay; color: Theme.accent }
                        Label { text: line.row.coordinates; color: Theme.secondaryText; size: Theme.fontSmall }
                    }
                    Rectangle {
                        x: Theme.spaceM
                        y: Theme.spaceM
                        width: badge.width + 2 * Theme.spaceM
                        height: 22
                        radius: height / 2
                        color: Theme.fade(Theme.shade, 0.6)
                        Row {
                            id: badge
                            anchors.centerIn: parent
                            spacing: Theme.spaceXs
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: "place"; size: Theme.fontNote; color: Theme.onFill }
                            Label { anchors.verticalCenter: parent.verticalCenter; text: Texts.pick("位置收藏", "位置收藏", "Saved Location"); size: Theme.fontCaption; weight: Font.DemiBold; color: Theme.onFill }
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: Math.max(42, texts.height)

                Rectangle {
                    id: tile
                    width: 42
                    height: 42
                    radius: Theme.radiusMl
                    color: Theme.fade(Theme.accent, Theme.dark ? 0.18 : 0.10)
                    Icon { anchors.centerIn: parent; name: line.row.icon; size: Theme.fontTitle; color: Theme.accentText }
                }
                Column {
                    id: texts
                    anchors { left: tile.right; leftMargin: Theme.spaceL; right: buttons.left; rightMargin: Theme.spaceXs }
                    spacing: Theme.spaceTiny
                    Item {
                        width: parent.width
                        height: chat.height
                        Label { id: chat; width: parent.width - when.width - Theme.spaceM; text: line.row.chatName; weight: Font.Medium; maximumLineCount: 1 }
                        Label { id: when; anchors.right: parent.right; text: line.row.collected; size: Theme.fontSmall; color: Theme.secondaryText }
                    }
                    Label { width: parent.width; visible: text !== ""; text: line.row.sender; size: Theme.fontNote; color: Theme.secondaryText }
                    Label { width: parent.width; text: line.row.preview; size: Theme.fontNote; wrapMode: Text.Wrap; maximumLineCount: 3 }
                }
                Row {
                    id: buttons
                    anchors.right: parent.right
                    IconButton {
                        objectName: "favoriteDelete"
                        iconName: "delete"
                        iconColor: Theme.error
                        tip: Texts.get("delete_favorite")
                        onClicked: line.removeAsked()
                    }
                    IconButton {
                        objectName: "favoriteAction"
                        iconName: line.row.actionIcon
                        tip: line.row.actionTip
                        onClicked: line.opened()
                    }
                }
            }
        }
    }
    Divider { y: line.height - 1; width: line.width }
}
