import QtQuick
import Jorvex.Composer
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// The members that match what is typed after an "@".
PopupCard {
    id: picker

    required property Mentions mentions

    objectName: "mentionPicker"
    height: Math.min(256, list.count * 48 + 8)
    radius: Theme.radiusL

    ScrollList {
        id: list
        anchors { fill: parent; margins: Theme.spaceXs }
        model: picker.mentions.candidates

        delegate: Pressable {
            id: member

            required property mentionCandidate row
            required property int index
            readonly property bool highlighted: index === picker.mentions.highlighted

            width: list.width
            height: 48
            radius: Theme.radiusM
            text: row.name
            color: highlighted ? Theme.fade(Theme.accent, 0.14) : "transparent"
            focusPolicy: Qt.NoFocus
            onHighlightedChanged: if (highlighted) list.positionViewAtIndex(index, ListView.Contain)
            onClicked: picker.mentions.insertMention(index)

            Divider { x: 52; width: member.width - x; visible: member.index > 0 }
            AvatarView {
                x: 10
                y: 8
                size: 32
                name: member.row.name
                avatar: member.row.avatar
                colorSeed: member.row.userId
                premiumType: member.row.premiumType
            }
            Column {
                id: names
                x: 52
                width: role.x - x - 8
                anchors.verticalCenter: parent.verticalCenter

                ColoredNameView {
                    width: Math.min(implicitWidth, names.width)
                    name: member.row.name
                    nicknameColor: member.row.nicknameColor
                    premiumType: member.row.premiumType
                    size: Theme.fontBody
                    weight: Font.Medium
                }
                Label {
                    width: names.width
                    visible: member.row.username !== ""
                    text: "@" + member.row.username
                    size: Theme.fontSmall
                    color: Theme.secondaryText
                }
            }
            Rectangle {
                id: role
                anchors { right: parent.right; rightMargin: Theme.spaceL; verticalCenter: parent.verticalCenter }
                width: roleName.width + 12
                height: 20
                visible: member.row.roleName !== ""
                radius: Theme.radiusXs
                color: Theme.fade(Theme.accent, 0.12)

                Label {
                    id: roleName
                    anchors.centerIn: parent
                    text: member.row.roleName
                    size: Theme.fontCaption
                    color: Theme.accentText
                }
            }
        }
    }
}
