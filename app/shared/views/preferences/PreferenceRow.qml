import QtQuick
import Jorvex.Theme

// A title with an optional subtitle, value, `trailing` items and chevron.
Pressable {
    id: row

    property string iconName
    property string title
    property string subtitle
    property string value
    property color titleColor: PreferenceSurface.ink
    property alias trailing: trailingRow.data
    property bool showChevron: true
    // An inert row only informs: it neither reacts nor shows a chevron.
    property bool inert: false
    // Inert for now, with a spinner.
    property bool busy: false
    readonly property bool reacts: !inert && !busy

    width: parent.width
    implicitHeight: Math.max(56, texts.height + 10)
    text: title
    tinted: reacts
    focusOutset: -2
    focusPolicy: reacts ? Qt.TabFocus : Qt.NoFocus

    MouseArea { anchors.fill: parent; visible: !row.reacts }
    Icon { x: 15; anchors.verticalCenter: parent.verticalCenter; name: row.iconName; color: PreferenceSurface.muted }
    Column {
        id: texts

        readonly property real room: end.x - 8 - x

        x: row.iconName ? 49 : 15
        anchors.verticalCenter: parent.verticalCenter
        width: row.value ? (room - 8) * 0.6 : room

        Label {
            width: parent.width
            text: row.title
            size: Theme.fontSubtitle
            weight: Font.Medium
            color: row.titleColor
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }
        Label {
            width: parent.width
            visible: text !== ""
            text: row.subtitle
            size: Theme.fontNote
            color: PreferenceSurface.muted
            wrapMode: Text.Wrap
        }
    }
    Label {
        anchors { left: texts.right; leftMargin: Theme.spaceM; right: end.left; rightMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
        visible: text !== ""
        text: row.value
        color: PreferenceSurface.muted
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }
    Row {
        id: end
        anchors { right: parent.right; rightMargin: 15; verticalCenter: parent.verticalCenter }
        spacing: Theme.spaceXs

        Row { id: trailingRow; anchors.verticalCenter: parent.verticalCenter; spacing: Theme.spaceM }
        Spinner { anchors.verticalCenter: parent.verticalCenter; visible: row.busy; size: 16 }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: row.showChevron && row.reacts
            name: "chevron_right"
            size: 19
            color: PreferenceSurface.muted
        }
    }
}
