import QtQuick
import Jorvex.Contacts
import Jorvex.Theme
import Jorvex.Views

// One of the fixed rows above the contacts: an icon, a label and perhaps a dot.
Pressable {
    id: row

    // One of the line icons among the resources, by its file name.
    property string iconName
    property string label
    property bool dot: false
    property bool divided: true

    height: 56
    text: label
    // Its ring lies inside, as the list that holds it clips at its sides and the next row covers its edge.
    focusOutset: -2

    LineIcon { id: icon; objectName: "entryIcon"; x: 16; anchors.verticalCenter: parent.verticalCenter; width: 28; height: 28; source: ":/assets/icons/" + row.iconName + ".svg"; color: Theme.accent }
    Label {
        id: caption
        anchors { left: icon.right; leftMargin: 14; verticalCenter: parent.verticalCenter }
        text: row.label
        size: Theme.fontSubtitle
    }
    Rectangle {
        anchors { left: caption.right; leftMargin: 6; verticalCenter: parent.verticalCenter }
        visible: row.dot
        width: 8
        height: 8
        radius: 4
        color: ContactsStyle.badge
    }
    Divider { x: caption.x; y: row.height - 1; width: row.width - x; visible: row.divided }
}
