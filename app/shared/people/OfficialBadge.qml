import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// The mark of an official account.
OfficialStar {
    id: badge

    property real size: 16

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.ignored: !visible
    Accessible.name: Texts.get("official")

    Sight { id: sight }

    Icon {
        anchors.centerIn: parent
        name: "check"
        size: Math.round(0.55 * badge.size)
        color: Theme.onFill
    }

    NumberAnimation on phase {
        running: sight.inSight
        from: 0
        to: 1
        duration: 3000
        loops: Animation.Infinite
    }
}
