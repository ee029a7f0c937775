import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Router
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// "Moments" and a friend's latest pictures, as many as fit; it opens the friend's posts.
ConversationInfoRow {
    id: row

    property string userId
    property string name
    readonly property bool available: friend.available
    readonly property int fitting: Math.max(0, Math.floor((row.width - 77 - 80 + Theme.spaceXs) / 52))

    FriendMomentsRowState { id: friend; userId: row.userId }

    objectName: "friendMomentsRow"
    visible: available
    implicitHeight: friend.covers.length > 0 ? 64 : 58
    title: Texts.get("nav_circle")
    keepArrow: true
    onClicked: Nav.open("/moments/user/" + encodeURIComponent(row.userId) + "?name=" + encodeURIComponent(row.name))

    trailing: Row {
        spacing: Theme.spaceXs
        Repeater {
            model: friend.covers.slice(0, row.fitting)
            Rectangle {
                required property string modelData
                objectName: "friendMomentCover"
                width: 48
                height: 48
                radius: Theme.radiusXs
                color: Theme.field
                Picture { objectName: "friendMomentPicture"; anchors.fill: parent; source: parent.modelData; radius: Theme.radiusXs; decodeSize: Qt.size(96, 96) }
            }
        }
    }
}
