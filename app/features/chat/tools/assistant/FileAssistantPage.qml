pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.FileAssistant
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Notes and files that go between the user's own devices, newest at the bottom. Its texts are Simplified
// Chinese in every interface language.
Rectangle {
    id: page

    // Shown as the shell's panel: the title on the left, a close button, and Enter sends.
    property bool embedded: false
    property bool selfChat: false

    objectName: "fileAssistantPage"
    color: Theme.background

    FileAssistantPageState {
        id: assistant
        selfChat: page.selfChat
        onNoteSent: composer.text = ""
        onJumpToLatest: list.positionViewAtBeginning()
    }

    Rectangle {
        id: bar
        width: parent.width
        height: Theme.barHeight
        color: KitStyle.bar

        IconButton {
            id: back
            objectName: "back"
            x: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            visible: !page.embedded && Nav.canGoBack
            iconName: "arrow_back_ios_new"
            iconSize: 19
            iconColor: KitStyle.barForeground
            tip: "返回"
            onClicked: Nav.back()
        }
        Label {
            objectName: "fileAssistantTitle"
            x: page.embedded ? Theme.spaceXl : (parent.width - width) / 2
            width: Math.min(implicitWidth, parent.width - 2 * (actions.width + Theme.spaceXl))
            anchors.verticalCenter: parent.verticalCenter
            text: assistant.title
            size: Theme.fontSubtitleLarge
            weight: Font.DemiBold
            color: KitStyle.barForeground
            maximumLineCount: 1
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.ignored: !visible
        }
        Row {
            id: actions
            anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }

            IconButton {
                objectName: "fileAssistantRefresh"
                iconName: "refresh"
                iconColor: KitStyle.barForeground
                tip: "刷新"
                enabled: !assistant.loading
                onClicked: assistant.refresh()
            }
            IconButton {
                objectName: "fileAssistantClose"
                visible: page.embedded
                iconName: "close"
                iconColor: KitStyle.barForeground
                tip: "关闭"
                onClicked: assistant.closePanel()
            }
        }
    }

    TextButton {
        id: failure
        objectName: "fileAssistantSyncFailed"
        anchors { top: bar.bottom; horizontalCenter: parent.horizontalCenter }
        visible: assistant.error !== ""
        height: visible ? implicitHeight : 0
        text: assistant.error
        textColor: Theme.danger
        size: Theme.fontNote
        onClicked: assistant.refresh()
    }

    AssistantTransferList {
        id: list
        objectName: "fileAssistantItems"
        anchors { top: failure.bottom; bottom: footer.top; left: parent.left; right: parent.right }
        assistant: assistant
    }

    Column {
        id: footer
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right }

        AssistantProgressLine {
            objectName: "fileAssistantProgress"
            width: parent.width
            visible: assistant.busy
            value: assistant.progress
        }
        Item {
            width: parent.width
            height: visible ? Theme.barHeight : 0
            visible: assistant.pendingLabel !== ""

            Label {
                objectName: "fileAssistantPending"
                anchors { left: parent.left; leftMargin: Theme.spaceXl; right: pendingActions.left; rightMargin: Theme.spaceM; verticalCenter: parent.verticalCenter }
                text: assistant.pendingLabel
                size: Theme.fontNote
                color: Theme.secondaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Row {
                id: pendingActions
                anchors { right: parent.right; rightMargin: Theme.spaceM; verticalCenter: parent.verticalCenter }
                spacing: Theme.spaceXs

                TextButton { objectName: "fileAssistantCancelPending"; text: "取消"; size: Theme.fontNote; textColor: Theme.secondaryText; onClicked: assistant.dropPending() }
                TextButton { objectName: "fileAssistantRetry"; visible: !assistant.queued; text: "重试"; size: Theme.fontNote; onClicked: assistant.send(composer.text) }
            }
        }
        AssistantComposer {
            id: composer
            width: parent.width
            assistant: assistant
            embedded: page.embedded
        }
    }
}
