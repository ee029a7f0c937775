import QtQuick
import Jorvex.Theme
import Jorvex.Views

// A labelled row of a conversation's information list, with an optional value, `trailing` items and arrow.
Pressable {
    id: row

    property string title
    property string value
    property alias trailing: trailingRow.data
    // An inert row only informs: it neither reacts nor shows the arrow.
    property bool inert: false
    // Shows the arrow even beside trailing items.
    property bool keepArrow: false
    readonly property real room: end.x - 15

    width: parent.width
    implicitHeight: Math.max(58, heading.height + 10)
    text: title
    tinted: !inert
    focusOutset: -2
    focusPolicy: inert ? Qt.NoFocus : Qt.TabFocus

    MouseArea { anchors.fill: parent; visible: row.inert }
    Label {
        id: heading
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        width: row.value ? row.room * 4 / 9 : row.room
        text: row.title
        size: Theme.fontSubtitle
        weight: Font.DemiBold
        wrapMode: Text.Wrap
        maximumLineCount: 3
    }
    Label {
        anchors { left: heading.right; right: end.left; verticalCenter: parent.verticalCenter }
        text: row.value
        color: Theme.secondaryText
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }
    Row {
        id: end
        anchors { right: parent.right; rightMargin: 15; verticalCenter: parent.verticalCenter }

        Row { id: trailingRow; anchors.verticalCenter: parent.verticalCenter; spacing: Theme.spaceM }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.inert && (row.keepArrow || trailingRow.children.length === 0)
            width: 26
            leftPadding: Theme.spaceS
            name: "chevron_right"
            size: Theme.fontTitleLarge
            color: KitStyle.infoRowIcon
        }
    }
    Divider { anchors.bottom: parent.bottom; width: parent.width; opacity: 0.6 }
}
