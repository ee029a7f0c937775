import QtQuick
import Jorvex.I18n
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// The four rows of what a conversation has shared, each with its count, each opening its list.
Rectangle {
    id: section

    property alias chatId: content.chatId
    property alias channel: content.channel

    implicitHeight: rows.implicitHeight
    color: ProfileStyle.section

    SharedContentState { id: content }

    Column {
        id: rows
        width: parent.width

        Repeater {
            model: [
                { kind: "media", key: "photos_and_videos", icon: "photo_library" },
                { kind: "link", key: "shared_links", icon: "link" },
                { kind: "file", key: "files", icon: "insert_drive_file" },
                { kind: "voice", key: "voice_messages", icon: "mic_none" }
            ]
            delegate: ProfileCell {
                required property var modelData
                required property int index

                objectName: "shared_" + modelData.kind
                divided: index < 3
                title: Texts.get(modelData.key)
                iconName: modelData.icon
                trailing: Label {
                    text: String(content.counts[modelData.kind] || 0)
                    size: Theme.fontSubtitleLarge
                    color: ProfileStyle.value
                }
                onClicked: content.open(modelData.kind)
            }
        }
    }
}
