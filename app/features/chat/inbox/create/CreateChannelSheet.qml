import QtQuick
import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Theme
import Jorvex.Views

DraggableSheet {
    id: sheet

    component TypeOption: Pressable {
        id: option

        property string iconName
        property string subtitle
        property bool selected

        width: parent.width
        height: 66
        accessibleCheckable: true
        Accessible.ignored: !visible
        accessibleChecked: selected

        Rectangle {
            x: 16
            y: 13
            width: 40
            height: 40
            radius: Theme.radiusMl
            color: Theme.fade(symbol.color, 0.12)

            Icon { id: symbol; anchors.centerIn: parent; name: option.iconName; color: option.selected ? Theme.accentText : Theme.secondaryText }
        }
        Label { x: 68; y: 12; width: option.width - 120; text: option.text; size: Theme.fontSubtitle; weight: Font.Medium }
        Label { x: 68; y: 35; width: option.width - 120; text: option.subtitle; size: Theme.fontNote; color: Theme.secondaryText }
        SelectionMark { x: option.width - 40; y: 22; size: 22; selected: option.selected }
    }

    heightShare: 0.92
    minShare: 0.55
    maxShare: 0.98

    CreateChannelState { id: draft; description: about.text }

    PageBar {
        id: bar
        width: sheet.width
        color: "transparent"
        title: Texts.get("create_channel")
        actions: [CreateButton { draft: draft }, Item { width: 10; height: 1 }]
    }
    ScrollColumn {
        anchors { fill: parent; topMargin: bar.height }
        spacing: Theme.spaceXs

        DraftHeading {
            draft: draft
            hint: Texts.get("channel_name")
            field.focus: true
            field.onAccepted: about.editor.forceActiveFocus()
        }
        TextBox {
            id: about
            objectName: "draftDescription"
            x: 16
            width: parent.width - 32
            minLines: 2
            maxLines: 4
            placeholderText: Texts.get("channel_description_optional")
        }
        Item { width: 1; height: 6 }
        TypeOption {
            iconName: "lock"
            text: Texts.get("private_channel")
            subtitle: Texts.get("invite_only_subscribe")
            selected: !draft.isPublic
            onClicked: draft.isPublic = false
        }
        TypeOption {
            iconName: "public"
            text: Texts.get("public_channel")
            subtitle: Texts.get("anyone_can_subscribe")
            selected: draft.isPublic
            onClicked: draft.isPublic = true
        }
    }
}
