import QtQuick
import Jorvex.Composer
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Views

// The attachments that go with the next send.
ScrollList {
    id: strip

    required property AttachmentIntake intake

    objectName: "drafts"
    height: 76
    orientation: ListView.Horizontal
    spacing: Theme.spaceM
    model: intake.drafts

    delegate: Item {
        id: tile

        required property pendingImage row

        objectName: "draft:" + row.fileName
        width: row.isFile ? 140 : 82
        height: strip.height
        Accessible.role: Accessible.ListItem
        Accessible.ignored: !visible
        Accessible.name: row.fileName

        HoverHandler {
            onHoveredChanged: hovered ? Tips.offer(tile, tile.row.fileName) : Tips.withdraw(tile)
        }
        Loader {
            anchors { fill: parent; margins: Theme.spaceS; leftMargin: 0 }
            sourceComponent: tile.row.isFile ? file : tile.row.isVideo ? video : image
        }
        IconButton {
            anchors.right: parent.right
            width: 24
            height: 24
            color: ComposerStyle.draftRemove
            iconName: "close"
            iconSize: Theme.fontBodyLarge
            iconColor: Theme.onFill
            tip: Texts.get("remove")
            onClicked: strip.intake.remove(tile.row.key)
        }

        Component { id: video; DesktopVideoDraft { path: tile.row.path } }
        Component {
            id: image

            Rectangle {
                radius: Theme.radiusS
                color: Theme.field

                Picture { id: picture; anchors.fill: parent; source: tile.row.source; radius: Theme.radiusS }
                Icon {
                    anchors.centerIn: parent
                    visible: picture.status === Picture.Error
                    name: "broken_image"
                    color: Theme.secondaryText
                }
            }
        }
        Component {
            id: file

            Rectangle {
                radius: Theme.radiusS
                color: Theme.field

                Icon {
                    y: 10
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "insert_drive_file"
                    size: Theme.fontDisplay
                    color: Theme.accentText
                }
                Label {
                    x: 8
                    y: 38
                    width: parent.width - 16
                    text: tile.row.fileName
                    size: Theme.fontSmall
                    elide: Text.ElideMiddle
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
