import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// The groups and channels that the user shares with somebody.
Rectangle {
    property var groups: []
    property string name

    color: ProfileStyle.page

    CommonGroupsPageState { id: opener }

    PageBar { id: bar; width: parent.width; title: Texts.get("common_groups") + " · " + parent.name }
    SocialEmptyState {
        anchors.centerIn: parent
        visible: groups.length === 0
        icon: "group"
        message: Texts.get("no_common_groups")
    }
    // One Tab stop: the arrow keys, Home and End walk the groups.
    KeyboardList {
        id: list
        objectName: "commonGroupList"
        anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; topMargin: bar.height + Theme.spaceM }
        width: Math.min(parent.width - 2 * Theme.spaceL, 560)
        spacing: Theme.spaceM
        model: groups
        delegate: Pressable {
            id: group
            required property var modelData
            required property int index
            readonly property bool tabStop: index === list.stop
            readonly property Item focusTarget: group
            width: ListView.view.width
            height: 68
            focusPolicy: tabStop ? Qt.TabFocus : Qt.NoFocus
            // The row fills the list, which clips: the ring lies just inside.
            focusOutset: -2
            onTabStopChanged: if (!tabStop) list.letGo(group)
            radius: Theme.radiusL
            color: ProfileStyle.section
            text: modelData.name
            onClicked: opener.open(modelData.id, modelData.name, modelData.isChannel, modelData.avatar)

            AvatarView { id: face; x: 12; anchors.verticalCenter: parent.verticalCenter; size: 48; name: modelData.name; avatar: modelData.avatar; colorSeed: modelData.id }
            Column {
                anchors { left: face.right; leftMargin: Theme.spaceL; right: arrow.left; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                Label { width: parent.width; text: modelData.name; size: Theme.fontSubtitle; weight: Font.Medium; maximumLineCount: 1; elide: Text.ElideRight }
                Label {
                    text: modelData.members
                    size: Theme.fontNote
                    color: ProfileStyle.secondary
                }
            }
            Icon {
                id: arrow
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                name: "chevron_right"
                size: Theme.fontTitleLarge
                color: ProfileStyle.value
            }
        }
    }
}
