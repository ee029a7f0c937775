import QtQuick
import Jorvex.Inbox
import Jorvex.Theme
import Jorvex.Views

ScrollList {
    id: strip

    required property ChatPageState inbox
    readonly property var tabs: inbox.folderTabs

    objectName: "folderTabs"
    implicitHeight: 48
    orientation: ListView.Horizontal
    spacing: Theme.spaceS
    // By count, so that the tabs stay while their numbers change.
    model: tabs.length
    header: Item { width: strip.width < 300 ? 8 : 16 }
    footer: Item { width: strip.width < 300 ? 8 : 16 }
    delegate: Item {
        id: tab

        required property int index
        readonly property var folder: strip.tabs[index] ?? { title: "", unread: 0 }
        readonly property bool selected: index === strip.inbox.folderIndex

        width: button.width
        height: strip.height

        Pressable {
            id: button
            y: 6
            height: 36
            radius: Theme.radiusMl
            horizontalPadding: Theme.spaceMl
            text: tab.folder.title
            color: Theme.fade(InboxStyle.chosenFolder, tab.selected ? 1 : 0)
            Behavior on color { ColorAnimation { duration: 200 } }
            Accessible.selected: tab.selected
            onClicked: {
                strip.inbox.selectFolder(tab.index);
                // Its neighbours come into view, so clicks alone reach every folder.
                strip.positionViewAtIndex(tab.index, ListView.Center);
            }

            contentItem: Row {
                spacing: Theme.spaceXs

                Label {
                    height: button.height
                    text: button.text
                    weight: tab.selected ? Font.DemiBold : Font.Normal
                    color: tab.selected ? Theme.accentText : InboxStyle.name
                }
                Label {
                    height: button.height
                    visible: tab.folder.unread > 0
                    text: tab.folder.unread > 99 ? "99+" : tab.folder.unread
                    size: Theme.fontCaption
                    color: tab.selected ? Theme.accentText : InboxStyle.muted
                }
            }
        }
    }
}
