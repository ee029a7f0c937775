import QtQuick
import Jorvex.Composer
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The resize handle, the toolbar, the text with its drafts, and the Send button.
Column {
    id: bar

    required property Composition composition
    // Whether the mention picker is showing.
    property bool picking: false
    // The height that the user dragged the text area to; 0 for the standard one.
    property real chosenHeight: 0
    readonly property bool hasDrafts: composition.intake.drafts.count > 0
    // In a low window, say at twice the scale on a laptop's screen, Send stands beside the text rather than
    // on a row of its own, so that the conversation keeps its room.
    readonly property bool low: Window.height < 560

    MouseArea {
        id: handle

        // Where in the window the text area would end if it had no height.
        property real origin

        objectName: "desktop-composer-resize"
        width: parent.width
        height: 10
        hoverEnabled: true
        cursorShape: Qt.SizeVerCursor
        onPressed: mouse => origin = mapToItem(null, 0, mouse.y).y + input.height
        onPositionChanged: mouse => {
            if (pressed)
                bar.chosenHeight = Math.max(1, origin - mapToItem(null, 0, mouse.y).y);
        }
        onDoubleClicked: bar.chosenHeight = 0

        Rectangle {
            anchors.centerIn: parent
            width: 36
            height: 3
            radius: 1.5
            visible: handle.containsMouse || handle.pressed
            color: Theme.outline
        }
    }
    ComposerToolbar { x: 8; width: parent.width - 16; composition: bar.composition }
    Rectangle {
        id: box
        x: 12
        width: parent.width - 24 - (bar.low ? send.width + Theme.spaceL - 4 : 0)
        height: input.y + input.height
        radius: Theme.radiusM
        color: "transparent"
        border.width: bar.hasDrafts ? 1 : 0
        border.color: Theme.outline

        Loader {
            id: drafts
            x: 8
            y: 2
            width: parent.width - 16
            active: bar.hasDrafts
            sourceComponent: DraftStrip { intake: bar.composition.intake }
        }
        ComposerField {
            id: input
            x: bar.hasDrafts ? 4 : 0
            y: bar.hasDrafts ? drafts.y + drafts.height : 0
            width: parent.width - 2 * x
            height: bar.composition.heightOfText(bar.Window.height, bar.hasDrafts, bar.chosenHeight,
                                                 input.textHeight, input.lineHeight, input.textBottomPadding)
            composition: bar.composition
            picking: bar.picking
            hasDrafts: bar.hasDrafts
        }
    }
    Item {
        width: parent.width
        height: bar.low ? Theme.spaceS : 50

        FilledButton {
            id: send
            objectName: "send"
            anchors { right: parent.right; rightMargin: Theme.spaceL }
            y: bar.low ? -Math.round((box.height + height) / 2) : 6
            width: Math.max(78, implicitWidth)
            height: 34
            radius: 5
            color: ComposerStyle.sendButton
            size: Theme.fontBody
            verticalPadding: 0
            text: Texts.get("send")
            tip: bar.hasDrafts ? text : text + " (Enter)   ↵ (Shift+Enter)"
            enabled: bar.composition.text.hasText || bar.hasDrafts
            onClicked: bar.composition.submit()
        }
    }
}
