import QtQuick
import Jorvex.Theme

// An empty, failed or loading state: an icon or a spinner, a title, a message and an optional `action`.
CenteredColumn {
    id: view

    property string icon
    property int iconSize: 34
    property string title
    property string message
    property bool loading: false
    property bool isError: false
    property alias action: actionRow.data

    maxContentWidth: 360
    spacing: Theme.spaceM

    Spinner {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: view.loading
    }
    Item {
        width: parent.width
        height: tile.height + 6
        visible: !view.loading && view.icon !== ""

        Rectangle {
            id: tile
            anchors.horizontalCenter: parent.horizontalCenter
            width: symbol.size + 30
            height: width
            radius: 18
            color: Theme.fade(symbol.color, 0.08)

            Icon {
                id: symbol
                anchors.centerIn: parent
                name: view.icon
                size: Math.max(20, Math.min(46, view.iconSize))
                color: view.isError ? Theme.error : Theme.accentText
            }
        }
    }
    CenteredLabel { text: view.title; size: Theme.fontSubtitle; weight: Font.DemiBold }
    CenteredLabel { text: view.message; color: Theme.secondaryText }
    Row {
        id: actionRow
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: Theme.spaceM
        visible: children.length > 0
    }
}
