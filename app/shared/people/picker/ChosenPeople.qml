import QtQuick
import Jorvex.People
import Jorvex.PeoplePicker
import Jorvex.Theme
import Jorvex.Views

// The strip of those who are selected in a picker. A click lets one go.
ScrollList {
    id: strip

    required property PeoplePicker picker

    objectName: "chosenPeople"
    implicitHeight: 88
    orientation: ListView.Horizontal
    model: picker.chosen
    header: Item { width: 9 }
    onCountChanged: Qt.callLater(positionViewAtEnd)
    delegate: Pressable {
        id: tile

        required property person row

        width: 64
        height: strip.height - 6
        radius: Theme.radiusM
        text: row.name.slice(0, 200)
        onClicked: strip.picker.toggle(row.id)

        AvatarView { x: 7; y: 8; name: tile.row.name; avatar: tile.row.avatar; colorSeed: tile.row.id; size: 50 }
        Rectangle {
            x: 44
            y: 3
            width: 18
            height: 18
            radius: 9
            color: Theme.error

            Icon { anchors.centerIn: parent; name: "close"; size: Theme.fontNote; color: Theme.onFill }
        }
        Label { x: 2; y: 61; width: 60; text: tile.text; size: Theme.fontSmall; maximumLineCount: 1; horizontalAlignment: Text.AlignHCenter }
    }
}
