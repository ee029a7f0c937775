import QtQuick
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

// One entry of the Me menu.
Pressable {
    id: entry

    property string iconName
    property color accent: SettingsStyle.entryAccent
    property bool selected: false
    property bool divided: false
    // The list pane is too narrow for the margins of a page.
    readonly property int margin: width < 240 ? 16 : 20

    width: parent.width
    height: 56
    color: selected ? SettingsStyle.entrySelected : PreferenceSurface.paper
    Behavior on color { ColorAnimation { duration: 200 } }
    Accessible.selected: selected

    Divider { x: label.x; width: entry.width - x; visible: entry.divided; color: PreferenceSurface.line }
    Icon { x: entry.margin; anchors.verticalCenter: parent.verticalCenter; name: entry.iconName; size: Theme.fontTitleLarge; color: entry.accent }
    Label {
        id: label
        anchors { left: parent.left; leftMargin: 2 * entry.margin + 16; right: arrow.left; verticalCenter: parent.verticalCenter }
        text: entry.text
        size: Theme.fontSubtitle
        color: SettingsStyle.entryText
    }
    Icon {
        id: arrow
        anchors { right: parent.right; rightMargin: entry.margin - 8; verticalCenter: parent.verticalCenter }
        name: "chevron_right"
        size: Theme.fontTitle
        color: SettingsStyle.entryArrow
    }
}
