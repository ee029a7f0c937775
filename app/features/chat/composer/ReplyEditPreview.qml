import QtQuick
import Jorvex.Composer
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The message that is being answered or edited.
Item {
    id: preview

    required property Composition composition
    readonly property color accent: composition.editing ? ComposerStyle.editAccent : Theme.accentText

    objectName: "composerTarget"
    height: 64

    Rectangle {
        anchors { fill: parent; margins: Theme.spaceM; bottomMargin: 0 }
        radius: Theme.radiusL
        color: Theme.fade(preview.accent, Theme.dark ? 0.15 : 0.08)

        Rectangle { x: 8; y: 6; width: 4; height: 44; radius: Theme.radiusTiny; color: preview.accent }
        Icon {
            id: pencil
            x: 22
            y: 11
            visible: preview.composition.editing
            name: "edit"
            size: Theme.fontBody
            color: preview.accent
        }
        Label {
            x: pencil.visible ? 40 : 22
            y: 8
            width: cancel.x - x - 8
            height: 20
            text: preview.composition.targetTitle
            weight: Font.DemiBold
            color: preview.accent
        }
        Label {
            x: 22
            y: 28
            width: cancel.x - x - 8
            height: 20
            text: preview.composition.targetSummary
            color: Theme.secondaryText
            maximumLineCount: 1
        }
        IconButton {
            id: cancel
            anchors { right: parent.right; rightMargin: Theme.spaceL; verticalCenter: parent.verticalCenter }
            width: 24
            height: 24
            color: Theme.hover
            iconName: "close"
            iconSize: Theme.fontSubtitle
            iconColor: Theme.secondaryText
            tip: Texts.get("cancel")
            onClicked: preview.composition.context.clearTarget()
        }
    }
}
