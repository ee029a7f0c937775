import QtQuick
import Jorvex.Media
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// The picture of a person, group or channel, or else its initial on a gradient.
Item {
    id: view

    property string name
    // A path or address from the server, or a MediaReference.
    property var avatar
    // The key of the gradient, usually an id; the name serves while it is undefined.
    property var colorSeed
    property real size: 40
    property real cornerRadius: 4
    property bool selected: false
    property color selectionColor: Theme.accent
    property string premiumType

    readonly property string plan: PersonStyle.ringPlan(premiumType)
    property real inset: plan ? 3 : 0
    Behavior on inset { NumberAnimation { duration: 220; easing.type: Easing.OutQuad } }

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: name

    Picture {
        id: picture

        objectName: "avatarPicture"
        x: view.inset
        y: view.inset
        width: view.size - 2 * view.inset
        height: width
        source: view.avatar
        avatar: true
        radius: view.cornerRadius
        decodeSize: Qt.size(Math.floor(2 * view.size), Math.floor(2 * view.size))

        Loader {
            anchors.fill: parent
            active: !picture.hasImage && picture.status !== Picture.Loading

            sourceComponent: GradientBox {
                radius: view.cornerRadius
                colors: DefaultAvatarPalette.colorsFor(DefaultAvatarPalette.text, view.colorSeed ?? view.name)

                Label {
                    anchors.centerIn: parent
                    text: PersonStyle.initial(view.name)
                    size: Math.max(1, Math.round(0.42 * view.size))
                    weight: Font.Medium
                    color: "white"
                    Accessible.ignored: true
                }
            }
        }

        Loader {
            anchors.fill: parent
            active: !picture.hasImage && picture.status === Picture.Loading

            sourceComponent: Rectangle {
                radius: view.cornerRadius
                color: Theme.skeleton

                Spinner {
                    anchors.centerIn: parent
                    size: 0.4 * view.size
                    thickness: 2
                    color: "#E6FFFFFF"
                }
            }
        }
    }

    Loader {
        width: view.size
        height: view.size
        active: view.plan !== ""

        sourceComponent: AvatarMembership {
            avatarItem: view
            plan: view.plan
            inset: view.inset
            cornerRadius: view.cornerRadius
        }
    }

    Rectangle {
        width: view.size
        height: view.size
        visible: view.selected && !view.plan
        radius: view.cornerRadius
        color: "transparent"
        border.width: 2
        border.color: view.selectionColor
    }
}
