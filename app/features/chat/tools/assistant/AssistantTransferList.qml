import QtQuick
import Jorvex.FileAssistant
import Jorvex.Theme
import Jorvex.Views

// The items, newest at the bottom, with the button that loads earlier ones above the oldest.
Item {
    id: area

    required property FileAssistantPageState assistant
    // How far the list may move from the newest item and still count as at it.
    readonly property real latestSlack: 24
    readonly property real distanceFromLatest: Math.max(0, list.originY + list.contentHeight + list.bottomMargin - list.height - list.contentY)
    readonly property bool awayFromLatest: list.count > 0 && distanceFromLatest > latestSlack
    property bool newestVisible: false
    // The user is at the newest item, and stays there as the list narrows or grows.
    property bool atLatest: true

    function positionViewAtBeginning() {
        area.atLatest = true;
        list.positionViewAtBeginning();
        // The newest item keeps its margin below it.
        list.contentY = Math.max(list.contentY, list.originY + list.contentHeight + list.bottomMargin - list.height);
    }
    function report() { area.assistant.viewed(area.awayFromLatest, area.newestVisible); }

    onAwayFromLatestChanged: report()
    onNewestVisibleChanged: report()

    ScrollList {
        id: list
        anchors.fill: parent
        verticalLayoutDirection: ListView.BottomToTop
        model: area.assistant.rows
        topMargin: Theme.spaceM
        bottomMargin: Theme.spaceM
        spacing: Theme.spaceL
        reuseItems: false
        // Rows that lay themselves out, a new item and a taller composer move the content, not the user: the
        // list follows the newest item until the user moves it.
        onHeightChanged: if (area.atLatest) area.positionViewAtBeginning()
        onCountChanged: if (area.atLatest) area.positionViewAtBeginning()
        onContentHeightChanged: if (area.atLatest) area.positionViewAtBeginning()
        wheel.onScrolled: area.atLatest = !area.awayFromLatest
        delegate: AssistantItemRow {
            width: list.width
            assistant: area.assistant
            onNewestShown: shown => area.newestVisible = shown
        }
        footer: Item {
            width: list.width
            height: area.assistant.more ? Theme.barHeight : 0

            TextButton {
                objectName: "fileAssistantLoadEarlier"
                anchors.centerIn: parent
                visible: area.assistant.more
                text: "加载更早记录"
                size: Theme.fontNote
                enabled: !area.assistant.loading
                onClicked: area.assistant.loadEarlier()
            }
        }
    }
    Spinner {
        anchors.centerIn: parent
        visible: area.assistant.empty && area.assistant.loading
    }
    Column {
        objectName: "fileAssistantEmpty"
        anchors.centerIn: parent
        visible: area.assistant.empty && !area.assistant.loading
        spacing: Theme.spaceL

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 62
            height: 62
            radius: Theme.radiusL
            color: AssistantStyle.folderTile

            Icon { anchors.centerIn: parent; name: "folder"; size: 34; color: Theme.onFill }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "在手机和电脑之间传输文件"
            color: Theme.secondaryText
            size: Theme.fontBody
        }
    }
    IconButton {
        objectName: "fileAssistantLatest"
        anchors { right: parent.right; bottom: parent.bottom; margins: Theme.spaceXl }
        visible: area.awayFromLatest
        implicitWidth: 40
        implicitHeight: 40
        color: Theme.accent
        iconName: "arrow_downward"
        iconColor: Theme.onFill
        tip: "回到最新消息"
        onClicked: area.positionViewAtBeginning()
    }
}
