import QtQuick
import Jorvex.Theme
import Jorvex.Views

// The quiet empty state of lists and searches.
CenteredColumn {
    id: view

    property string icon
    property string title
    property string message

    spacing: Theme.spaceS

    Icon {
        objectName: "emptyStateIcon"
        anchors.horizontalCenter: parent.horizontalCenter
        height: size + 8
        visible: name !== ""
        name: view.icon
        size: 30
        color: Theme.faintText
    }
    CenteredLabel { text: view.title; color: Theme.secondaryText }
    CenteredLabel { text: view.message; size: Theme.fontSmall; color: KitStyle.emptyMessage }
}
