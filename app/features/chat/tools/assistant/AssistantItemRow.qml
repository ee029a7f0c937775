import QtQuick
import Jorvex.FileAssistant
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// One item: its time above it when that has moved on, then the bubble beside the user's own avatar, on the
// right, as every item is the user's own. A long press or a right click opens its actions.
Column {
    id: line

    required property assistantRow row
    required property int index
    required property FileAssistantPageState assistant

    // The newest item's bubble has come into view, or gone out of it.
    signal newestShown(bool shown)

    objectName: "fileAssistantItem-" + row.key
    spacing: Theme.spaceS

    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: line.row.heading !== ""
        text: line.row.heading
        size: Theme.fontSmall
        color: Theme.secondaryText
    }
    Item {
        width: parent.width
        height: Math.max(avatar.height, bubble.height)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton)
                    line.assistant.showActions(line.row.key);
            }
            onPressAndHold: line.assistant.showActions(line.row.key)
        }
        AvatarView {
            id: avatar
            anchors { right: parent.right; rightMargin: Theme.spaceL }
            size: 40
            name: line.assistant.ownName
            avatar: line.assistant.avatar
            Accessible.name: "我"
        }
        Loader {
            id: bubble
            anchors { right: avatar.left; rightMargin: Theme.spaceMl }
            width: Math.min(implicitWidth, 520, line.width - avatar.width - 2 * Theme.spaceL - 32)
            sourceComponent: line.row.kind === "note" ? note : line.row.kind === "file" ? file : media

            Sight {
                id: sight
                onInSightChanged: {
                    if (line.index === 0)
                        line.newestShown(inSight);
                }
            }
        }
    }
    Component.onCompleted: {
        if (index === 0)
            newestShown(sight.inSight);
    }
    onIndexChanged: {
        if (index === 0)
            newestShown(sight.inSight);
    }

    Component {
        id: note

        Rectangle {
            implicitWidth: text.implicitWidth + 2 * Theme.spaceL
            implicitHeight: text.implicitHeight + 2 * Theme.spaceMl
            radius: Theme.radiusS
            color: AssistantStyle.noteBubble

            SelectableText {
                id: text
                x: Theme.spaceL
                y: Theme.spaceMl
                width: Math.min(implicitWidth, parent.width - 2 * Theme.spaceL)
                source: line.row.text
                // A right click anywhere on the row opens the item's actions.
                editMenu: false
                size: Theme.fontSubtitle
                lineHeight: 142
                color: AssistantStyle.noteText
            }
        }
    }
    Component {
        id: file

        AssistantFileCard {
            row: line.row
            busy: line.assistant.busy
            onOpened: line.assistant.openDocument(line.row.key)
            onSaveAsked: line.assistant.save(line.row.key)
            onActionsAsked: line.assistant.showActions(line.row.key)
        }
    }
    Component {
        id: media

        AssistantMediaTile {
            row: line.row
            busy: line.assistant.busy
            onOpened: line.assistant.preview(line.row.key)
            onSaveAsked: line.assistant.save(line.row.key)
            onActionsAsked: line.assistant.showActions(line.row.key)
        }
    }
}
