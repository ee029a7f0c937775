import QtQuick
import Jorvex.Discover
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Theme
import Jorvex.Views

// The operator's links; a row opens its address in the browser.
Rectangle {
    id: page

    property bool embedded: false

    objectName: "discoverPage"
    color: DiscoverStyle.pane

    DiscoverPageState { id: discover }

    Item {
        id: bar
        width: parent.width
        height: 50
        Label {
            anchors { left: parent.left; leftMargin: page.embedded ? 16 : 0; right: page.embedded ? refresh.left : parent.right; verticalCenter: parent.verticalCenter }
            horizontalAlignment: page.embedded ? Text.AlignLeft : Text.AlignHCenter
            text: Texts.get("discover_title")
            size: Theme.fontSubtitleLarge
            weight: Font.Medium
            color: DiscoverStyle.title
        }
        IconButton {
            id: refresh
            objectName: "discoverRefresh"
            anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
            visible: page.embedded
            enabled: !discover.refreshing
            iconName: "refresh"
            tip: Texts.get("refresh")
            onClicked: discover.refresh()
        }
    }
    Spinner { anchors { horizontalCenter: parent.horizontalCenter; top: bar.bottom; topMargin: 24 } width: 20; height: 20; visible: discover.loading }
    TextButton {
        anchors.centerIn: parent
        visible: discover.failed && !discover.refreshing
        iconName: "refresh"
        text: Texts.pick("加载失败，点此重试", "載入失敗，點此重試", "Could not load links. Retry")
        onClicked: discover.refresh()
    }
    Label {
        anchors.centerIn: parent
        visible: page.embedded && !discover.loading && !discover.failed && discover.entries.count === 0
        text: Texts.pick("暂无链接", "暫無連結", "No links yet")
        color: Theme.secondaryText
    }
    ScrollList {
        id: list
        objectName: "discoverLinks"
        anchors { fill: parent; topMargin: bar.height; bottomMargin: page.embedded ? 12 : 100 }
        visible: !discover.failed
        model: discover.entries
        delegate: Pressable {
            id: link
            required property discoverEntry row
            required property int index
            width: list.width
            height: 60
            text: row.title
            color: DiscoverStyle.card
            onClicked: discover.open(row.id)

            Rectangle {
                id: box
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 4
                color: Qt.rgba(link.row.accent.r, link.row.accent.g, link.row.accent.b, 0.12)
                Icon { anchors.centerIn: parent; visible: !picture.hasImage; name: "explore"; size: 23; color: link.row.accent }
                Picture {
                    id: picture
                    anchors.fill: parent
                    visible: link.row.iconUrl !== ""
                    source: link.row.iconUrl
                    avatar: true
                    radius: 4
                    decodeSize: Qt.size(80, 80)
                }
            }
            Label {
                anchors { left: box.right; leftMargin: 12; right: chevron.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: link.row.title
                size: Theme.fontSubtitle
                elide: Text.ElideRight
            }
            Icon { id: chevron; anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } name: "chevron_right"; size: Theme.fontTitleLarge; color: Theme.secondaryText }
            Divider { x: 68; y: link.height - 1; width: link.width - x; visible: link.index < discover.entries.count - 1 }
        }
    }
}
