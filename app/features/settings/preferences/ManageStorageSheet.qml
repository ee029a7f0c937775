import QtQuick
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The sizes by kind, and the way to clear the cache; it closes with "clear" for that.
PreferenceSheet {
    id: sheet

    required property DataStoragePageState storage
    readonly property var texts: storage.texts

    objectName: "manageStorageSheet"
    header: Texts.get("manage_storage_space")
    implicitWidth: 480

    Column {
        width: parent.width
        topPadding: Theme.spaceHuge
        bottomPadding: Theme.spaceHuge
        spacing: Theme.spaceL

        Kind { visible: !sheet.storage.calculating; icon: "image"; tint: PreferencesStyle.images; label: Texts.get("images"); size: sheet.texts.images }
        Kind { visible: !sheet.storage.calculating; icon: "videocam"; tint: PreferencesStyle.videos; label: Texts.get("videos"); size: sheet.texts.videos }
        Kind { visible: !sheet.storage.calculating; icon: "description"; tint: PreferencesStyle.files; label: Texts.get("other_files"); size: sheet.texts.other }
        Kind { visible: !sheet.storage.calculating; icon: "cached"; tint: PreferencesStyle.cache; label: Texts.get("cache"); size: sheet.texts.cache }
        Item { width: 1; height: Theme.spaceL }
        TextButton {
            objectName: "clearAllCache"
            x: Theme.spaceXl
            width: parent.width - 2 * x
            verticalPadding: 14
            radius: Theme.radiusMl
            color: Theme.danger
            textColor: Theme.onFill
            text: Texts.get("clear_all_cache")
            onClicked: Nav.close("clear")
        }
    }

    component Kind: Item {
        id: kind

        property string icon
        property color tint
        property string label
        property string size

        x: Theme.spaceXl
        width: parent.width - 2 * x
        height: 36

        Rectangle {
            id: badge
            width: 36
            height: 36
            radius: Theme.radiusM
            color: Theme.fade(kind.tint, 0.15)

            Icon { anchors.centerIn: parent; name: kind.icon; size: Theme.fontTitleLarge; color: kind.tint }
        }
        Label {
            anchors { left: badge.right; leftMargin: Theme.spaceL; verticalCenter: parent.verticalCenter }
            text: kind.label
            size: Theme.fontSubtitle
            color: PreferenceSurface.ink
        }
        Label {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: kind.size
            size: Theme.fontBodyLarge
            color: PreferenceSurface.muted
        }
    }
}
