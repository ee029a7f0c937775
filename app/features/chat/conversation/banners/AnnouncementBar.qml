import QtQuick
import Jorvex.Conversation
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The latest announcement on one line.
Banner {
    id: bar

    required property LatestAnnouncement announcement

    objectName: "announcementBar"
    text: Texts.get("group_announcement")
    color: Theme.pick("#FFF3E0", "#F2E65100")
    lineColor: Theme.pick("#FFCC80", "#F57C00")
    iconName: "campaign"
    iconColor: Theme.pick("#E65100", "#FFE0B2")
    onClicked: announcement.showDetail()
    trailing: IconButton {
        width: 28
        height: 28
        iconName: "close"
        iconSize: 16
        iconColor: bar.iconColor
        tip: Texts.get("close")
        onClicked: bar.announcement.dismiss()
    }

    AnnouncementTicker {
        anchors.fill: parent
        compact: true
        text: bar.announcement.line
        color: Theme.pick("#DE000000", "#F2FFFFFF")
    }
}
