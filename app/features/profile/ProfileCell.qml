import QtQuick
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// One row of a profile's lists: a title, a value or trailing items, and the chevron when it leads somewhere.
Pressable {
    id: cell

    property string title
    property string value
    property color titleColor: ProfileStyle.ink
    property string iconName
    property bool leads: true
    /// A hairline under the row, which the last row of a section leaves out.
    property bool divided: true
    property alias trailing: trailingRow.data

    width: parent ? parent.width : 0
    implicitHeight: Math.max(56, Math.max(heading.implicitHeight, shown.implicitHeight) + 24)
    text: title
    tinted: leads
    enabled: true

    Icon {
        id: icon
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: cell.iconName !== ""
        name: cell.iconName
        size: Theme.fontDisplay
        color: Theme.accent
    }
    Label {
        id: heading
        x: icon.visible ? 56 : 16
        anchors.verticalCenter: parent.verticalCenter
        // A title keeps its one line while the value leaves it room, and wraps only past that.
        width: Math.min(Math.ceil(titleWidth.advanceWidth) + 1, (cell.width - x - 16) * (cell.value ? 0.6 : 0.7))
        text: cell.title
        size: Theme.fontSubtitle
        color: cell.titleColor
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }
    TextMetrics {
        id: titleWidth
        font: heading.font
        text: cell.title
    }
    Label {
        id: shown
        anchors { left: heading.right; leftMargin: Theme.spaceL; right: end.left; rightMargin: Theme.spaceXs
                  verticalCenter: parent.verticalCenter }
        text: cell.value
        size: Theme.fontBodyLarge
        color: ProfileStyle.value
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }
    Row {
        id: end
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: Theme.spaceS

        Row { id: trailingRow; anchors.verticalCenter: parent.verticalCenter; spacing: Theme.spaceS }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: cell.leads
            name: "chevron_right"
            size: Theme.fontTitleLarge
            color: ProfileStyle.value
        }
    }
    Rectangle {
        x: 16
        anchors.bottom: parent.bottom
        visible: cell.divided
        width: parent.width - x
        height: 1 / Math.max(1, Screen.devicePixelRatio)
        color: ProfileStyle.divider
    }
}
