pragma ComponentBehavior: Bound

import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// What can be done with a previewed picture or video: forward it, save it, or keep it as an emoji.
SheetFrame {
    id: sheet

    property var recent: []
    property bool isVideo: false
    property bool mayAddEmoji: false

    function answer(action: string, index: int) {
        Nav.close({ action, index });
    }

    implicitHeight: body.implicitHeight
    Accessible.name: title.text

    ScrollColumn {
        id: body
        anchors.fill: parent

        Label {
            id: title
            padding: Theme.spaceXl
            text: Texts.pick("转发给", "轉發給", "Forward to")
            size: Theme.fontSubtitle
            weight: Font.Bold
        }
        ScrollList {
            x: 12
            width: parent.width - 24
            height: 104
            visible: sheet.recent.length > 0
            orientation: ListView.Horizontal
            spacing: Theme.spaceM
            model: sheet.recent

            delegate: Pressable {
                id: tile

                required property var modelData
                required property int index

                objectName: "media-recent-" + modelData.id
                width: 66
                height: 96
                radius: Theme.radiusM
                text: modelData.name
                onClicked: sheet.answer("recent", index)

                AvatarView { x: 8; y: 4; size: 49; name: tile.text; avatar: tile.modelData.avatar; colorSeed: tile.modelData.id }
                CenteredLabel { y: 57; text: tile.text; size: Theme.fontSmall; maximumLineCount: 2 }
            }
        }
        Divider { width: parent.width; visible: sheet.recent.length > 0 }
        ActionRow {
            width: parent.width
            entry: ({ icon: "forward", label: Texts.pick("转发给朋友", "轉發給朋友", "Forward to a chat") })
            onClicked: sheet.answer("choose", 0)

            Icon {
                anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                name: "chevron_right"
                color: Theme.secondaryText
            }
        }
        ActionRow {
            width: parent.width
            entry: ({
                icon: "download",
                label: sheet.isVideo ? Texts.get("save_video") : Texts.get("save_picture")
            })
            onClicked: sheet.answer("save", 0)
        }
        ActionRow {
            width: parent.width
            visible: sheet.mayAddEmoji && !sheet.isVideo
            entry: ({ icon: "add_reaction", label: Texts.get("add_to_emoji") })
            onClicked: sheet.answer("addEmoji", 0)
        }
        Divider { width: parent.width }
        ActionRow {
            width: parent.width
            entry: ({ label: Texts.get("cancel") })
            onClicked: Nav.close()
        }
    }
}
