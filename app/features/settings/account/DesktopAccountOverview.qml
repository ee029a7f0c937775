import QtQuick
import Jorvex.I18n
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

// What the Me destination shows while no panel is chosen.
ScrollColumn {
    horizontalPadding: Theme.spaceHuge
    verticalPadding: 36
    maxContentWidth: 560

    OwnProfile { id: me }
    AccountSelection { id: selection }

    PageTitle {
        bottomPadding: Theme.spaceXl
        text: Texts.get("profile")
        size: Theme.fontTitleLarge
        weight: Font.DemiBold
        color: PreferenceSurface.ink
    }
    Rectangle {
        width: parent.width
        height: card.height + (usernameRow.visible ? usernameRow.height : 0)
        radius: Theme.radiusMl
        color: PreferenceSurface.paper

        UserProfileCard { id: card; radius: Theme.radiusMl; profile: me }
        Item {
            id: usernameRow
            x: 20
            y: card.height
            width: parent.width - x
            height: 55
            visible: me.handle !== ""

            Divider { width: parent.width; color: PreferenceSurface.line }
            Label { id: caption; height: parent.height; text: Texts.get("account_name"); size: Theme.fontSubtitle; color: PreferenceSurface.ink }
            TextInput {
                id: handle
                anchors { fill: parent; leftMargin: caption.width + 16; rightMargin: Theme.spaceXxl }
                clip: true
                readOnly: true
                selectByMouse: true
                text: me.handle
                color: PreferenceSurface.muted
                selectionColor: Theme.selection
                selectedTextColor: PreferenceSurface.ink
                font.pixelSize: Theme.fontBody
                horizontalAlignment: TextInput.AlignRight
                verticalAlignment: TextInput.AlignVCenter
                Accessible.name: caption.text
                Accessible.ignored: !visible

                EditMenuArea { editor: handle }
            }
        }
    }
    Flow {
        width: parent.width
        topPadding: 18
        spacing: Theme.spaceL
        layoutDirection: Qt.RightToLeft

        FilledButton {
            height: 40
            color: SettingsStyle.editButton
            iconName: "edit"
            text: Texts.get("edit_my_profile")
            onClicked: selection.select("edit")
        }
        OutlinedButton {
            height: 40
            textColor: PreferenceSurface.ink
            iconName: "qr_code"
            text: Texts.get("view_qr_code")
            onClicked: selection.select("qr")
        }
    }
}
