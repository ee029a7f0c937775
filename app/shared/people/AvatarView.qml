import QtQuick
import Jorvex.Media
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// The picture of a person, group or channel, or else its initial on a gradient. Lists create many of these
// as they scroll, so it holds only what every avatar needs and creates the rest when it is wanted.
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
    // The room that the membership ring takes. It opens and closes smoothly, and an avatar that shows a
    // membership from the start has it at once.
    property real inset: 0
    property bool settled: false
    property NumberAnimation ringAnimation: null

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.ignored: !visible || Floats.hides(view)
    Accessible.name: name
    Component.onCompleted: {
        inset = plan ? 3 : 0;
        settled = true;
    }
    onPlanChanged: {
        if (!settled)
            return;
        // Made when first wanted, and turned round when the plan changes again on the way.
        ringAnimation = ringAnimation ?? ringRoom.createObject(view) as NumberAnimation;
        ringAnimation.to = plan ? 3 : 0;
        ringAnimation.restart();
    }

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
            active: !picture.hasImage
            sourceComponent: picture.status === Picture.Loading ? loading : initial
        }
    }

    Loader {
        width: view.size
        height: view.size
        active: view.plan !== "" || view.selected
        sourceComponent: view.plan !== "" ? membership : selection
    }

    Component {
        id: initial

        GradientBox {
            radius: view.cornerRadius
            colors: DefaultAvatarPalette.colorsFor(DefaultAvatarPalette.text, view.colorSeed ?? view.name)
            letter: PersonStyle.initial(view.name)
        }
    }
    Component {
        id: loading

        Rectangle {
            radius: view.cornerRadius
            color: Theme.skeleton

            Spinner {
                anchors.centerIn: parent
                size: 0.4 * view.size
                thickness: 2
                color: PeopleStyle.membershipTag
            }
        }
    }
    Component {
        id: membership

        AvatarMembership {
            avatarItem: view
            plan: view.plan
            inset: view.inset
            cornerRadius: view.cornerRadius
        }
    }
    Component {
        id: selection

        Rectangle {
            radius: view.cornerRadius
            color: "transparent"
            border.width: 2
            border.color: view.selectionColor
        }
    }
    Component {
        id: ringRoom

        NumberAnimation {
            target: view
            property: "inset"
            duration: 220
            easing.type: Easing.OutQuad
        }
    }
}
