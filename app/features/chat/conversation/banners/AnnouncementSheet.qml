import QtQuick
import Jorvex.Conversation
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// An announcement in full, as text that can be selected.
SheetFrame {
    property alias text: body.source

    implicitHeight: heading.height + scroller.implicitHeight
    radius: Theme.radiusMl

    SheetHeading {
        id: heading

        iconName: "campaign"
        iconColor: ConversationStyle.announcementSheetIcon
        title: Texts.get("group_announcement")
    }
    ScrollColumn {
        id: scroller

        anchors { fill: parent; topMargin: heading.height }
        horizontalPadding: Theme.spaceXxl
        verticalPadding: Theme.spaceXxl

        SelectableText { id: body; width: parent.width; lineHeight: 118 }
    }
}
