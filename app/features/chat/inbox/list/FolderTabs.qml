import QtQuick
import Jorvex.Inbox
import Jorvex.Theme
import Jorvex.Views

// The folders in a row that scrolls sideways; a fading arrow at either end says that more folders lie that way.
Item {
    id: frame

    required property ChatPageState inbox

    objectName: "folderTabs"
    implicitHeight: 48
    clip: true

    ScrollList {
        id: strip

        readonly property ChatPageState inbox: frame.inbox
        readonly property var tabs: inbox.folderTabs
        // The tab that a click brought to the middle. It stays there while the tabs' widths settle (the
        // chosen title turns bold), until the strip is scrolled some other way.
        property int centred: -1
        property bool centring: false

        function centre(index: int) {
            centring = true;
            positionViewAtIndex(index, ListView.Center);
            centring = false;
            centred = index;
        }

        onContentWidthChanged: if (centred >= 0) centre(centred)
        onContentXChanged: if (!centring) centred = -1

        anchors.fill: parent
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

            // For a reader of the strip: the number that the tab shows.
            readonly property int count: Math.max(0, folder.unread)

            objectName: "folderTab-" + index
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
                    strip.centre(tab.index);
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
                        objectName: "folderCount"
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
    Repeater {
        // The earlier folders, then the later ones.
        // A pixel of slack, as a strip that was scrolled to its end may stop a fraction short of it.
        model: [{ forward: false, shown: strip.contentX - strip.originX > 1 },
                { forward: true, shown: strip.originX + strip.contentWidth - strip.contentX - strip.width > 1 }]

        Item {
            required property var modelData

            objectName: modelData.forward ? "laterFolders" : "earlierFolders"
            visible: modelData.shown
            x: modelData.forward ? frame.width - width : 0
            width: 36
            height: frame.height

            Rectangle {
                anchors.fill: parent
                rotation: parent.modelData.forward ? 0 : 180
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.fade(InboxStyle.plain, 0) }
                    GradientStop { position: 0.5; color: InboxStyle.plain }
                }
            }
            // Only a sign: a click here reaches the tab below, which then comes into view with its neighbours.
            Icon {
                x: parent.modelData.forward ? parent.width - width : 0
                anchors.verticalCenter: parent.verticalCenter
                name: parent.modelData.forward ? "chevron_right" : "chevron_left"
                size: Theme.fontTitle
                color: InboxStyle.muted
            }
        }
    }
}
