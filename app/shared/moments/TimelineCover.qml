import QtQuick
import Jorvex.Theme

// The head of a timeline page: the user's cover across the top, a row of buttons over it, and the user's name
// and avatar resting on its lower edge at the right.
Item {
    id: head

    /// The cover picture, laid over the top 227 points.
    property alias cover: coverSlot.data
    property alias topBar: barSlot.data
    property alias name: nameSlot.data
    property alias avatar: avatarSlot.data

    implicitHeight: 257

    Item { id: coverSlot; width: parent.width; height: parent.height - 30 }
    Item {
        id: nameSlot
        anchors { left: parent.left; leftMargin: 10; right: parent.right; rightMargin: 91; bottom: parent.bottom; bottomMargin: 41 }
        height: childrenRect.height
    }
    Item {
        id: avatarSlot
        anchors { right: parent.right; rightMargin: 10; bottom: parent.bottom }
        width: 70
        height: 70
    }
    Item { id: barSlot; width: parent.width; height: 50 }
}
