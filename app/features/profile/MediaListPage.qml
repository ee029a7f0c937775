import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// What the private chat has shared, of one kind.
Rectangle {
    id: page

    /// The title's key in the text table, so that it follows the language.
    property string titleKey
    readonly property string title: Texts.get(titleKey)
    property string kind

    color: ProfileStyle.page

    MediaListPageState { id: media }

    PageBar { id: bar; width: parent.width; title: page.title }
    Spinner { anchors.centerIn: parent; visible: media.loading && media.rows.length === 0 }
    SocialEmptyState {
        anchors.centerIn: parent
        visible: !media.loading && media.rows.length === 0 && media.error === ""
        icon: page.kind === "media" ? "photo_library" : page.kind === "link" ? "link" : page.kind === "voice" ? "mic" : "folder"
        message: Texts.pick("暂无", "暫無", "No ") + page.title
    }
    ErrorState {
        objectName: "mediaListFailed"
        // Above the lists, which lie empty over it and would take its clicks.
        z: 1
        anchors { fill: parent; topMargin: bar.height }
        visible: !media.loading && media.rows.length === 0 && media.error !== ""
        message: media.error
        onRetry: media.retry()
    }
    GridView {
        id: grid
        FocusFollower { target: grid }
        Accessible.role: Accessible.List
        Accessible.ignored: !visible
        anchors { fill: parent; topMargin: bar.height + 2 }
        visible: page.kind === "media"
        cellWidth: width / 3
        cellHeight: cellWidth
        clip: true
        model: visible ? media.rows : []
        onAtYEndChanged: if (atYEnd && media.hasMore) media.loadMore()
        delegate: Pressable {
            required property var modelData
            width: grid.cellWidth - 2
            height: grid.cellHeight - 2
            color: Theme.skeleton
            text: modelData.video ? Texts.get("video") : Texts.get("photo")
            onClicked: media.open(modelData.index)

            Picture { anchors.fill: parent; source: modelData.picture; fit: Picture.Cover }
            Icon { anchors.centerIn: parent; visible: modelData.video; name: "play_circle_outline"; size: 44; color: Theme.onFill }
            Rectangle {
                visible: modelData.video
                anchors { right: parent.right; bottom: parent.bottom; margins: 4 }
                width: badge.implicitWidth + 8
                height: 18
                radius: 4
                color: ProfileStyle.badge
                Row {
                    id: badge
                    anchors.centerIn: parent
                    Icon { name: "play_arrow"; size: Theme.fontSmall; color: Theme.onFill }
                    Label { text: modelData.duration || ""; size: Theme.fontTiny; color: Theme.onFill }
                }
            }
        }
    }
    ListView {
        id: rows
        FocusFollower { target: rows }
        Accessible.role: Accessible.List
        Accessible.ignored: !visible
        anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; topMargin: bar.height + Theme.spaceM }
        width: Math.min(parent.width - 2 * Theme.spaceL, 560)
        visible: page.kind !== "media"
        spacing: Theme.spaceM
        clip: true
        model: visible ? media.rows : []
        onAtYEndChanged: if (atYEnd && media.hasMore) media.loadMore()
        delegate: Pressable {
            id: row
            required property var modelData
            readonly property bool playing: media.playingId !== "" && media.playingId === modelData.id
            width: ListView.view.width
            height: 64
            radius: Theme.radiusL
            color: ProfileStyle.section
            text: modelData.title
            onClicked: page.kind === "link" ? Links.openLink(modelData.url) : media.open(modelData.index)

            Rectangle {
                id: tile
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: page.kind === "voice" ? 22 : Theme.radiusM
                color: row.playing ? Theme.accent : ProfileStyle.accentTint
                Icon { anchors.centerIn: parent; name: row.playing ? "graphic_eq" : modelData.icon; size: Theme.fontDisplay; color: row.playing ? Theme.onFill : Theme.accent }
            }
            Column {
                anchors { left: tile.right; leftMargin: Theme.spaceL; right: voiceControls.visible ? voiceControls.left : parent.right; rightMargin: Theme.spaceL; verticalCenter: parent.verticalCenter }
                Label { width: parent.width; text: modelData.title; color: page.kind === "link" ? Theme.accentText : Theme.text; maximumLineCount: page.kind === "link" ? 2 : 1; wrapMode: Text.WrapAnywhere; elide: Text.ElideRight }
                Label { width: parent.width; text: modelData.subtitle; size: Theme.fontNote; color: ProfileStyle.secondary; maximumLineCount: 1; elide: Text.ElideRight }
            }
            Row {
                id: voiceControls

                anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                visible: page.kind === "voice"

                IconButton {
                    objectName: "voiceRoute"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: media.earpiece ? "hearing" : "volume_up"
                    iconColor: media.currentId === row.modelData.id ? Theme.accent : ProfileStyle.secondary
                    tip: media.earpiece ? Texts.pick("切换到扬声器", "切換到揚聲器", "Switch to speaker")
                                        : Texts.pick("切换到听筒", "切換到聽筒", "Switch to earpiece")
                    onClicked: media.toggleRoute(row.modelData.index)
                }
                IconButton {
                    objectName: "voicePlay"
                    width: 44
                    height: 44
                    iconName: row.playing ? "stop_circle" : "play_circle_outline"
                    iconSize: 36
                    iconColor: Theme.accent
                    tip: row.playing ? Texts.pick("停止播放", "停止播放", "Stop") : Texts.get("play_voice_message")
                    onClicked: media.open(row.modelData.index)
                }
            }
        }
    }
}
