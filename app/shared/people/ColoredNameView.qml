import QtQuick
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// A name in the colour that its owner chose, followed by the mark of their membership. Given less width
// than it asks for, the name gives way and the mark stays.
Item {
    id: view

    property string name
    property string nicknameColor
    property string premiumType
    property int size: Theme.fontBodyLarge
    property int weight: Font.Normal
    property color color: PeopleStyle.plainName
    property int maximumLineCount: 1
    property alias elide: label.elide

    // No name is worth laying out beyond this, and none breaks its own line.
    readonly property string line: name.slice(0, 200).replace(/\s+/g, " ")
    readonly property var colors: PersonStyle.nameColors(nicknameColor)
    readonly property string mark: PersonStyle.membershipMark(premiumType)
    readonly property real markRoom: mark ? size + 6 : 0

    implicitWidth: Math.ceil(label.implicitWidth) + markRoom
    implicitHeight: label.implicitHeight
    baselineOffset: label.y + label.baselineOffset

    Label {
        id: label

        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, view.width - view.markRoom)
        text: view.line
        size: view.size
        weight: view.weight
        maximumLineCount: view.maximumLineCount
        wrapMode: view.maximumLineCount > 1 ? Text.Wrap : Text.NoWrap
        color: view.colors.length === 1 ? view.colors[0] : view.color
        // It still lays out the text that the gradient paints.
        opacity: gradient.active ? 0 : 1
    }

    Loader {
        id: gradient

        y: label.y
        width: Math.ceil(label.contentWidth)
        height: label.height
        active: view.colors.length > 1

        sourceComponent: GradientText {
            text: view.line
            font: label.font
            colors: view.colors
            wraps: label.lineCount > 1
            elides: label.truncated
        }
    }

    Loader {
        x: Math.ceil(Math.min(label.contentWidth, label.width)) + 4
        anchors.verticalCenter: parent.verticalCenter
        active: view.mark !== ""

        sourceComponent: GradientBox {
            readonly property bool isSuper: view.mark === "SVIP"

            objectName: "membershipMark"
            width: view.size + 2
            height: width
            radius: width / 4
            colors: isSuper ? [PeopleStyle.superNameTop, PeopleStyle.superNameBottom] : [PeopleStyle.goldNameTop, PeopleStyle.goldNameBottom]
            Accessible.role: Accessible.Graphic
            Accessible.ignored: !visible
            Accessible.name: view.mark

            Icon {
                anchors.centerIn: parent
                name: parent.isSuper ? "diamond" : "star"
                size: 0.76 * parent.width
                color: parent.isSuper ? PeopleStyle.goldNameTop : Theme.onFill
            }
        }
    }
}
