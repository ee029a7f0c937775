import QtQuick
import Jorvex.ChatEmoji
import Jorvex.Emoji
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Views

// One cell of the emoji panel. It creates only what it shows.
Pressable {
    id: tile

    required property emojiCell row
    property real margin: 0

    padding: margin
    topInset: margin / 2
    bottomInset: topInset
    leftInset: topInset
    rightInset: topInset
    radius: Theme.radiusM
    focusPolicy: Qt.NoFocus
    borderColor: activeFocus ? Theme.accentText : "transparent"
    enabled: text !== ""
    text: row.isCreate ? Texts.pick("制作", "製作", "Create")
        : row.customId ? Texts.pick("自定义表情", "自訂表情", "Custom emoji") : row.emoji

    contentItem: Loader {
        sourceComponent: tile.row.isCreate ? create : tile.row.customId ? custom : tile.row.emoji ? emoji : null
    }

    Icon {
        anchors { top: parent.top; right: parent.right; margins: tile.margin }
        objectName: "favorite-mark"
        z: 1
        visible: tile.row.isFavorite && tile.enabled
        name: "favorite"
        size: Theme.fontSmall
        color: Theme.error
    }

    Component {
        id: emoji

        Item {
            VisibleLottie {
                id: animation
                anchors { fill: parent; margins: Theme.spaceXs }
                asset: tile.row.asset
            }
            Label {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                text: tile.row.asset === "" || animation.failed ? tile.row.emoji : ""
                size: Theme.fontDisplay
            }
        }
    }
    Component {
        id: custom

        Rectangle {
            radius: Theme.radiusS
            color: picture.hasImage ? "transparent" : Theme.skeleton

            Picture {
                id: picture
                anchors.fill: parent
                source: tile.row.picture
                radius: Theme.radiusS
            }
            Icon {
                anchors.centerIn: parent
                visible: tile.row.picture.isEmpty || picture.status === Picture.Error
                name: "broken_image"
                size: Theme.fontTitle
                color: Theme.secondaryText
            }
        }
    }
    Component {
        id: create

        Rectangle {
            radius: Theme.radiusM
            color: "transparent"
            border.color: Theme.fade(Theme.accentText, 0.3)

            Column {
                anchors.centerIn: parent
                spacing: Theme.spaceTiny

                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "add_photo_alternate"; color: Theme.accentText }
                Label { text: tile.text; size: Theme.fontCaption; color: Theme.accentText }
            }
        }
    }
}
