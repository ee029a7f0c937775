pragma ComponentBehavior: Bound

import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// The sheet that adds a topic to a post: typed, or one of the trending ones. It closes with the topic as
// typed, which the composer cleans of "#", or with nothing.
DraggableSheet {
    id: sheet

    // The names of the trending topics, and of those the post already has.
    property var hotTopics: []
    property var selected: []
    readonly property bool typed: field.text.replace(/#/g, "").trim() !== ""

    objectName: "momentTopicPicker"
    heightShare: 0.8
    minShare: 0.4
    maxShare: 0.9
    Accessible.name: title.text

    Label {
        id: title
        x: 20
        width: close.x - x
        height: 44
        text: Texts.get("moment_add_topic")
        size: Theme.fontSubtitleLarge
        weight: Font.Bold
    }
    IconButton {
        id: close
        x: sheet.width - width - 10
        iconName: "close"
        tip: Texts.get("cancel")
        onClicked: Nav.close()
    }
    Row {
        id: entry
        x: 16
        y: 48
        width: sheet.width - 32
        spacing: Theme.spaceS
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "tag"; size: Theme.fontTitle; color: MomentsStyle.topic }
        TextField {
            id: field
            objectName: "momentTopicField"
            width: entry.width - add.width - 2 * entry.spacing - Theme.fontTitle
            anchors.verticalCenter: parent.verticalCenter
            focus: true
            placeholderText: Texts.get("moment_topic_hint")
            onAccepted: if (sheet.typed) Nav.close(text)
        }
        FilledButton {
            id: add
            objectName: "momentTopicAdd"
            anchors.verticalCenter: parent.verticalCenter
            enabled: sheet.typed
            text: Texts.get("add")
            onClicked: Nav.close(field.text)
        }
    }
    Label {
        id: heading
        x: 20
        y: entry.y + entry.height + Theme.spaceL
        visible: sheet.hotTopics.length > 0
        text: Texts.pick("热门话题", "熱門話題", "Trending topics")
        size: Theme.fontNote
        color: Theme.secondaryText
    }
    ScrollList {
        id: list
        anchors { fill: parent; topMargin: heading.y + heading.height + Theme.spaceXs }
        visible: sheet.hotTopics.length > 0
        model: sheet.hotTopics
        delegate: Pressable {
            id: topic
            required property string modelData
            width: list.width
            height: 48
            text: "#" + modelData
            onClicked: Nav.close(modelData)
            Label { x: 20; anchors.verticalCenter: parent.verticalCenter; width: topic.width - 80; text: topic.text; color: MomentsStyle.topic; maximumLineCount: 1 }
            Icon {
                x: topic.width - width - 20
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.selected.indexOf(topic.modelData) >= 0
                name: "check"
                size: Theme.fontTitle
                color: Theme.accent
            }
        }
    }
}
