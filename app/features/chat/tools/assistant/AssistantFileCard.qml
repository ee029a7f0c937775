import QtQuick
import Jorvex.FileAssistant
import Jorvex.Theme
import Jorvex.Views

// A file that is neither a picture nor a video: its kind, name and size, which open it, and a button that
// saves it elsewhere.
Rectangle {
    id: card

    required property assistantRow row
    property bool busy: false

    signal opened
    signal saveAsked
    signal actionsAsked

    implicitWidth: 274
    implicitHeight: 68
    radius: Theme.radiusS
    color: AssistantStyle.mediaBubble

    Pressable {
        objectName: "fileAssistantOpen-" + card.row.key
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: save.left }
        radius: card.radius
        text: card.row.name
        onClicked: card.opened()
        onPressAndHold: card.actionsAsked()

        Rectangle {
            id: tile
            x: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            width: 38
            height: 44
            radius: Theme.radiusXs
            color: card.row.isPdf ? AssistantStyle.pdfTile : AssistantStyle.documentTile

            Icon { anchors.centerIn: parent; name: card.row.isPdf ? "picture_as_pdf" : "description"; size: Theme.fontDisplay; color: Theme.onFill }
        }
        Column {
            anchors { left: tile.right; leftMargin: Theme.spaceMl; right: parent.right; rightMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
            spacing: Theme.spaceTiny

            Label {
                width: parent.width
                text: card.row.name
                size: Theme.fontBody
                maximumLineCount: 2
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideRight
            }
            Label { text: card.row.sizeText; size: Theme.fontSmall; color: Theme.secondaryText }
        }
    }
    IconButton {
        id: save
        objectName: "fileAssistantSave-" + card.row.key
        anchors { right: parent.right; rightMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
        iconName: "file_download"
        iconColor: Theme.secondaryText
        tip: "另存为"
        enabled: !card.busy
        onClicked: card.saveAsked()
    }
}
