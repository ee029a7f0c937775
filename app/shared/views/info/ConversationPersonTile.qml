import QtQuick
import Jorvex.Theme

// A name under a `picture` of 50 by 50, in a ConversationPeopleStrip. A disabled one only informs.
Pressable {
    id: tile

    property alias picture: box.data
    property string name

    implicitWidth: (parent as ConversationPeopleStrip)?.tileWidth ?? 64
    implicitHeight: caption.y + caption.height + 4
    radius: Theme.radiusS
    text: name

    Item { id: box; x: Math.round((tile.width - width) / 2); y: 4; width: 50; height: 50 }
    Label {
        id: caption
        x: 2
        y: box.y + box.height + 5
        width: tile.width - 4
        height: 18
        text: tile.name
        size: Theme.fontSmall
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
    }
}
