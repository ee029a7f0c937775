import QtQuick
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Somebody's avatar, large, on black; any tap closes it.
Rectangle {
    id: viewer

    property string name
    property string avatar
    property string seed

    color: Theme.shade

    MouseArea { anchors.fill: parent; onClicked: Nav.close() }
    AvatarView {
        anchors.centerIn: parent
        size: Math.max(48, Math.min(360, Math.min(viewer.width, viewer.height) * 0.74))
        name: viewer.name
        avatar: viewer.avatar
        colorSeed: viewer.seed
    }
    SocialMediaClose {}
}
