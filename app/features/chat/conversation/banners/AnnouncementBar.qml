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
    color: ConversationStyle.announcementBar
    lineColor: ConversationStyle.announcementLine
    iconName: "campaign"
    iconColor: ConversationStyle.announcementIcon
    onClicked: announcement.showDetail()
    trailing: IconButton {
        width: 28
        height: 28
        iconName: "close"
        iconSize: Theme.fontSubtitle
        iconColor: bar.iconColor
        tip: Texts.get("close")
        onClicked: bar.announcement.dismiss()
    }

    AnnouncementTicker {
        anchors.fill: parent
        compact: true
        text: bar.announcement.line
        color: ConversationStyle.announcementText
    }
}
