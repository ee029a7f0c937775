
import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The time of a message, with the status of the user's own and, where asked for, the mark of an edit.
Item {
    id: meta

    required property BubbleInputs bubble
    property color color: bubble.metaColor
    property int size: Theme.fontSmall
    property bool showsEdited: false
    // Puts the status between the mark of an edit and the time, not last.
    property bool statusFirst: false
    readonly property real statusRoom: status.width > 0 ? status.width + 3 : 0

    implicitWidth: time.x + Math.ceil(time.implicitWidth) + (statusFirst ? 0 : statusRoom)
    implicitHeight: 16

    Loader {
        id: edited
        height: meta.height
        active: meta.showsEdited && meta.bubble.message.isEdited
        sourceComponent: Label { text: Texts.get("edited"); size: Theme.fontCaption; color: meta.color; rightPadding: Theme.spaceXs }
    }
    Loader {
        id: status
        x: meta.statusFirst ? Math.ceil(edited.width) : meta.width - width
        active: meta.bubble.isOutgoing
        sourceComponent: Item {
            implicitWidth: icon.width

            StatusIcon { id: icon; bubble: meta.bubble; color: meta.color }
        }
    }
    Label {
        id: time
        x: Math.ceil(edited.width) + (meta.statusFirst ? meta.statusRoom : 0)
        height: meta.height
        text: meta.bubble.timeText
        size: meta.size
        color: meta.color
    }
}
