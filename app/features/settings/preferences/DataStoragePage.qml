import QtQuick
import Jorvex.I18n
import Jorvex.Preferences
import Jorvex.Theme
import Jorvex.Views

// The room the app takes by kind, and the clearing of this account's cache.
PreferencePage {
    id: page

    property bool embedded: false
    readonly property var texts: storage.texts

    objectName: "dataStoragePage"
    title: Texts.get("data_and_storage")
    bar.visible: !embedded
    color: embedded ? Theme.background : PreferenceSurface.canvas

    DataStoragePageState { id: storage }

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 680
        verticalPadding: Theme.spaceM

        PreferenceCaption { text: Texts.get("storage") }
        PreferenceGroup {
            Column {
                objectName: "storageTile"
                width: parent.width
                padding: Theme.spaceXl
                spacing: Theme.spaceXl

                Item {
                    width: parent.width - 2 * parent.padding
                    height: Math.max(usedLabel.height, 20)

                    Label {
                        id: usedLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: Texts.get("used_storage_space")
                        size: Theme.fontSubtitle
                        weight: Font.Medium
                        color: PreferenceSurface.ink
                    }
                    Spinner { anchors { right: parent.right; verticalCenter: parent.verticalCenter } visible: storage.calculating; size: 14 }
                    Label {
                        objectName: "usedSpace"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        visible: !storage.calculating
                        text: page.texts.used
                        size: Theme.fontBodyLarge
                        weight: Font.DemiBold
                        color: Theme.accent
                    }
                }
                Row {
                    id: bar

                    readonly property real total: storage.shares.reduce((sum, share) => sum + share, 0)
                    readonly property var colors: [PreferencesStyle.images, PreferencesStyle.videos, PreferencesStyle.files, PreferencesStyle.cache, PreferencesStyle.track]

                    width: parent.width - 2 * parent.padding
                    height: 10

                    Repeater {
                        model: storage.shares

                        Rectangle {
                            required property real modelData
                            required property int index

                            width: bar.total > 0 ? bar.width * modelData / bar.total : 0
                            height: bar.height
                            color: bar.colors[index]
                        }
                    }
                }
                Row {
                    width: parent.width - 2 * parent.padding

                    Legend { label: Texts.get("images"); size: page.texts.images; dot: PreferencesStyle.images }
                    Legend { label: Texts.get("videos"); size: page.texts.videos; dot: PreferencesStyle.videos }
                    Legend { label: Texts.get("files"); size: page.texts.other; dot: PreferencesStyle.files }
                    Legend { label: Texts.get("cache"); size: page.texts.cache; dot: PreferencesStyle.cache }
                }
            }
            PreferenceRow {
                objectName: "manageStorage"
                title: Texts.get("manage_storage_space")
                onClicked: storage.manage()
            }
            PreferenceRow {
                objectName: "clearCache"
                title: Texts.get("clear_cache")
                value: page.texts.cache
                busy: storage.clearing
                onClicked: storage.clearCache(false)
            }
            PreferenceRow {
                objectName: "clearMediaCache"
                title: Texts.pick("媒体缓存", "媒體快取", "Media Cache")
                value: page.texts.mediaCache
                busy: storage.clearing
                onClicked: storage.clearCache(true)
            }
        }
        Item { width: 1; height: 100 }
    }

    component Legend: Row {
        id: legend

        property string label
        property string size
        property color dot

        width: parent.width / 4
        spacing: Theme.spaceXs

        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 10; height: 10; radius: 5; color: legend.dot }
        Column {
            Label { text: legend.label; size: Theme.fontCaption; color: PreferenceSurface.muted }
            Label { text: legend.size; size: Theme.fontSmall; weight: Font.DemiBold; color: PreferenceSurface.ink }
        }
    }
}
