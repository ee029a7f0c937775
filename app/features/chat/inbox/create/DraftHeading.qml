import QtQuick
import Jorvex.Inbox
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Views

// The picture button and the name field of a conversation that is being created.
Item {
    id: heading

    required property ConversationDraft draft
    property int avatarSize: 48
    property alias hint: field.placeholderText
    readonly property alias field: field

    width: parent.width
    implicitHeight: avatarSize + 20

    Pressable {
        id: button
        objectName: "draftAvatar"
        x: 16
        y: 10
        width: heading.avatarSize
        height: width
        radius: Theme.radiusS
        color: Theme.fade(Theme.accentText, 0.12)
        tip: heading.draft.cropTitle
        onClicked: heading.draft.pickAvatar()

        Icon { anchors.centerIn: parent; visible: !picture.hasImage; name: "photo_camera"; size: Theme.fontDisplay; color: Theme.accentText }
        Picture {
            id: picture
            anchors.fill: parent
            radius: button.radius
            source: heading.draft.avatarPath ? Media.localFile(heading.draft.avatarPath) : ""
        }
    }
    TextField {
        id: field
        objectName: "draftName"
        anchors { left: button.right; leftMargin: Theme.spaceL; right: parent.right; rightMargin: Theme.spaceXl; verticalCenter: parent.verticalCenter }
        height: 44
        size: Theme.fontSubtitle
        onTextEdited: heading.draft.name = text
    }
}
