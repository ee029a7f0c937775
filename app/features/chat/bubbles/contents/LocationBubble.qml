pragma ComponentBehavior: Bound

import QtQuick
import Jorvex.BubbleFrame
import Jorvex.Bubbles
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Messages
import Jorvex.Theme
import Jorvex.Views

CardBubble {
    id: card

    readonly property messageItem place: bubble.message
    readonly property string coordinates: BubbleRules.coordinates(place, ", ")

    objectName: "locationCard"
    implicitWidth: Math.min(bubble.maxWidth, 264)
    implicitHeight: meta.y + meta.height + 9
    enabled: place.hasCoordinates
    text: BubbleRules.placeTitle(place, Texts.language)
    onClicked: Links.openLink(BubbleRules.mapPage(place))

    Rectangle {
        id: panel
        x: 9
        y: 9
        width: card.width - 18
        height: Math.round(width / 2.15)
        visible: card.place.hasCoordinates
        radius: Theme.radiusS
        color: BubbleStyle.locationPanel

        Picture { id: map; objectName: "map"; anchors.fill: parent; radius: panel.radius; source: BubbleRules.mapPicture(card.place) }
        Spinner { anchors.centerIn: parent; visible: map.status === Picture.Loading; size: 22 }
        Column {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 }
            width: panel.width
            visible: map.status === Picture.Error
            spacing: Theme.spaceS

            Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "map"; size: 30; color: Theme.accent }
            CenteredLabel { text: card.coordinates; color: Theme.fade(card.bubble.ink, 0.72) }
        }
        Rectangle {
            x: 10
            y: 10
            width: badge.x + badge.implicitWidth + 9
            height: 22
            radius: 11
            color: BubbleStyle.locationLabelShade

            Icon { x: 7; y: 4; name: "place"; size: Theme.fontBody; color: Theme.onFill }
            Label {
                id: badge
                x: 24
                height: 22
                text: Texts.pick("地图位置", "地圖位置", "Map location")
                size: Theme.fontCaption
                weight: Font.DemiBold
                color: Theme.onFill
            }
        }
    }
    Icon { x: 9; y: title.y + 1; name: "place"; size: Theme.fontTitleLarge; color: Theme.error }
    Label {
        id: title
        x: 37
        y: card.place.hasCoordinates ? panel.y + panel.height + 10 : 9
        width: card.width - x - 9
        text: card.text
        size: Theme.fontSubtitle
        weight: Font.DemiBold
        color: card.bubble.ink
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }
    Label {
        id: address
        x: 9
        y: title.y + Math.ceil(title.height) + 6
        width: card.width - 18
        text: card.place.address || card.coordinates
        color: Theme.fade(card.bubble.ink, 0.75)
        wrapMode: Text.Wrap
        maximumLineCount: 3
    }
    MessageMeta {
        id: meta
        bubble: card.bubble
        x: card.width - width - 9
        y: address.y + (address.text ? Math.ceil(address.height) + 8 : 0)
    }
}
