import QtQuick
import Jorvex.I18n
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// The official announcement channel: a read-only feed, oldest at the top, newest at the bottom.
PageScaffold {
    id: page

    property string channelId
    property string name

    color: ProfileStyle.page
    bar.color: ProfileStyle.page
    actions: [
        IconButton {
            objectName: "officialAbout"
            iconName: "info_outline"
            iconColor: ProfileStyle.ink
            tip: Texts.get("about_official_announcements")
            onClicked: feedState.about()
        },
        Item { width: 6; height: 1 }
    ]

    OfficialAnnouncementPageState { id: feedState }

    Row {
        parent: page.bar
        anchors.centerIn: parent
        spacing: Theme.spaceXs

        Label { text: page.name; size: Theme.fontSubtitleLarge; weight: Font.DemiBold; color: ProfileStyle.ink; anchors.verticalCenter: parent.verticalCenter }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: tag.implicitWidth + 8
            height: tag.implicitHeight + 2
            radius: Theme.radiusXs
            color: Theme.fade(Theme.accent, 0.15)

            Label { id: tag; anchors.centerIn: parent; text: Texts.get("official"); size: Theme.fontTiny; weight: Font.DemiBold; color: Theme.accentText }
        }
    }

    ScrollList {
        id: feed
        objectName: "officialFeed"
        anchors.fill: parent
        // Row 0 is the newest, at the bottom; the header sits above the oldest.
        verticalLayoutDirection: ListView.BottomToTop
        model: feedState.announcements
        // The feed opens at its top: the header and the oldest announcement.
        property bool placed: false
        onCountChanged: if (!placed && count > 0) { placed = true; Qt.callLater(positionViewAtEnd) }
        footer: Column {
            width: feed.width
            topPadding: 14
            bottomPadding: 14
            spacing: Theme.spaceXl

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
                radius: Theme.radiusMl
                color: Theme.accent

                Icon { anchors.centerIn: parent; name: "campaign"; size: 36; color: Theme.onFill }
            }
            Label { anchors.horizontalCenter: parent.horizontalCenter; text: page.name; size: Theme.fontHeadline; weight: Font.Bold; color: ProfileStyle.ink }
            Label {
                width: parent.width - 64
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.pick("重要通知、版本更新、活动公告都会在这里发布，请注意查看", "重要通知、版本更新、活動公告都會在這裡發布，請注意查看",
                                 "Important notices, version updates, and event announcements will be posted here.")
                size: Theme.fontBody
                lineHeight: 1.5
                color: ProfileStyle.secondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: pill.implicitWidth + 24
                height: 28
                radius: 14
                color: Theme.hover

                Row {
                    id: pill
                    anchors.centerIn: parent
                    spacing: Theme.spaceS

                    Icon { name: "lock"; size: Theme.fontBody; color: ProfileStyle.secondary; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: Texts.pick("系统消息 · 仅官方可发布", "系統消息 · 僅官方可發布", "System messages · Only official posts can be published"); size: Theme.fontSmall; color: ProfileStyle.secondary }
                }
            }
            Column {
                width: parent.width
                visible: feed.count === 0
                topPadding: 40
                spacing: Theme.spaceM

                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "inbox"; size: 56; color: Theme.faintText }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: Texts.pick("暂无公告", "暫無公告", "No announcements yet"); size: Theme.fontBodyLarge; color: ProfileStyle.secondary }
            }
        }
        header: Item { height: 100 }
        delegate: Column {
            id: entry

            required property var row
            required property int index
            readonly property var older: feed.model.get(index + 1)

            x: 16
            width: feed.width - 32

            Item {
                width: parent.width
                height: visible ? 56 : 0
                visible: !entry.older || feedState.dayOf(entry.older.createdAt, Texts.language) !== feedState.dayOf(entry.row.createdAt, Texts.language)

                Divider { anchors { left: parent.left; right: day.left; rightMargin: 16; verticalCenter: parent.verticalCenter } color: Theme.divider }
                Label { id: day; anchors.centerIn: parent; text: feedState.dayOf(entry.row.createdAt, Texts.language); size: Theme.fontSmall; weight: Font.Medium; color: ProfileStyle.secondary }
                Divider { anchors { left: day.right; leftMargin: 16; right: parent.right; verticalCenter: parent.verticalCenter } color: Theme.divider }
            }
            Rectangle {
                objectName: "announcement"
                width: parent.width
                height: card.implicitHeight
                radius: Theme.radiusS
                color: ProfileStyle.section
                border { width: 1; color: Theme.divider }

                Column {
                    id: card
                    width: parent.width

                    Label {
                        width: parent.width
                        visible: entry.row.content !== ""
                        padding: 16
                        bottomPadding: 12
                        text: entry.row.content
                        size: Theme.fontBodyLarge
                        lineHeight: 1.6
                        color: ProfileStyle.ink
                        wrapMode: Text.Wrap
                    }
                    Image {
                        width: parent.width
                        height: visible ? (status === Image.Ready ? width * sourceSize.height / Math.max(1, sourceSize.width) : 160) : 0
                        visible: entry.row.type === "image" && entry.row.mediaUrl !== ""
                        source: visible ? entry.row.mediaUrl : ""
                        sourceSize.width: 800
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    Item {
                        width: parent.width
                        height: 34

                        Row {
                            x: 16
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Theme.spaceXs

                            Icon { name: "schedule"; size: Theme.fontNote; color: ProfileStyle.secondary; anchors.verticalCenter: parent.verticalCenter }
                            Label { text: feedState.ageOf(entry.row.createdAt, Texts.language); size: Theme.fontSmall; color: ProfileStyle.secondary }
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: entry.row.content.trim() !== ""
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onPressAndHold: feedState.copy(entry.row.content)
                    onClicked: (mouse) => { if (mouse.button === Qt.RightButton) feedState.copy(entry.row.content) }
                }
            }
            Item { width: 1; height: 12 }
        }
    }
    Pressable {
        objectName: "officialToTop"
        anchors { right: parent.right; bottom: parent.bottom; margins: 20 }
        width: 44
        height: 44
        radius: 22
        visible: feed.contentY - feed.originY > 300
        color: ProfileStyle.section
        text: Texts.pick("回到顶部", "回到頂部", "Back to top")
        onClicked: feed.positionViewAtEnd()

        Icon { anchors.centerIn: parent; name: "arrow_upward"; color: ProfileStyle.ink }
    }
}
