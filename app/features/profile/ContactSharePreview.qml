import QtQuick
import Jorvex.People
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// The person whom the share sheet is about.
Rectangle {
    property string name
    property string avatar
    property string seed
    property string subtitle

    width: parent ? parent.width : 320
    implicitHeight: 66
    color: ProfileStyle.preview

    AvatarView { id: picture; x: 16; anchors.verticalCenter: parent.verticalCenter; size: 42; name: parent.name; avatar: parent.avatar; colorSeed: parent.seed }
    Column {
        anchors { left: picture.right; leftMargin: Theme.spaceL; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        Label { width: parent.width; text: name; size: Theme.fontSubtitle; weight: Font.Medium; maximumLineCount: 1; elide: Text.ElideRight }
        Label { width: parent.width; visible: text !== ""; text: subtitle; size: Theme.fontNote; color: ProfileStyle.secondary; maximumLineCount: 1; elide: Text.ElideRight }
    }
}
