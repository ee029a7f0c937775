import QtQuick
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// How many wait for review, in a red pill; nothing when none do.
Row {
    id: badge

    property int count

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        visible: badge.count > 0
        width: Math.max(height, shown.implicitWidth + 10)
        height: shown.implicitHeight + 4
        radius: height / 2
        color: Theme.error

        Label { id: shown; objectName: "joinRequestBadge"; anchors.centerIn: parent; text: badge.count > 99 ? "99+" : badge.count; size: Theme.fontSmall; weight: Font.Bold; color: Theme.onFill }
    }
}
