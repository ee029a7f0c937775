import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// A group's announcements, newest first as the server orders them; its managers post, edit and delete them.
PageScaffold {
    id: page

    property string chatId

    title: Texts.get("announcements")
    color: ProfileStyle.page
    actions: [
        IconButton {
            objectName: "announcementsRefresh"
            iconName: "refresh"
            iconColor: ProfileStyle.ink
            tip: Texts.get("refresh")
            onClicked: board.refresh()
        },
        IconButton {
            objectName: "announcementPost"
            visible: board.canManage
            iconName: "add"
            iconColor: ProfileStyle.ink
            tip: Texts.get("post_announcement")
            onClicked: board.post()
        }
    ]

    GroupAnnouncementsPageState { id: board }

    ScrollList {
        id: list

        // Asks for the next page as the end of the list comes near, and never again after a failure until
        // the user retries.
        function askForMore() {
            if (board.hasMore && !board.pageFailed && count > 0 && contentHeight - contentY - height < 240)
                board.loadMore()
        }

        objectName: "announcementList"
        anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width, 720)
        topMargin: Theme.spaceL
        bottomMargin: Theme.spaceL
        spacing: 6
        model: board.announcements
        onContentYChanged: askForMore()
        onCountChanged: Qt.callLater(askForMore)
        onHeightChanged: askForMore()

        delegate: Rectangle {
            id: card

            required property announcementRow row

            objectName: "announcement_" + row.id
            x: 16
            width: ListView.view.width - 32
            height: body.y + body.height + Theme.spaceL
            radius: 6
            color: ProfileStyle.section

            AvatarView {
                id: picture
                x: Theme.spaceL
                y: Theme.spaceL
                size: 32
                name: card.row.author
                avatar: card.row.avatar
                colorSeed: card.row.author
            }
            Column {
                anchors { left: picture.right; leftMargin: Theme.spaceM; right: more.left; rightMargin: Theme.spaceS; verticalCenter: picture.verticalCenter }

                Label { width: parent.width; text: card.row.author; weight: Font.DemiBold; color: ProfileStyle.ink; elide: Text.ElideRight }
                Label { text: card.row.time; size: Theme.fontSmall; color: ProfileStyle.secondary }
            }
            IconButton {
                id: more
                objectName: "announcementMore_" + card.row.id
                anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: picture.verticalCenter }
                visible: board.canManage
                width: visible ? implicitWidth : 0
                iconName: "more_horiz"
                iconColor: ProfileStyle.secondary
                tip: Texts.get("more")
                onClicked: {
                    const corner = more.mapToItem(null, 0, more.height)
                    board.openMenu(card.row.id, Qt.point(corner.x, corner.y))
                }
            }
            Column {
                id: body
                anchors { left: parent.left; right: parent.right; leftMargin: Theme.spaceL; rightMargin: Theme.spaceL }
                y: picture.y + picture.height + Theme.spaceM
                spacing: Theme.spaceS

                SelectableText { width: parent.width; source: card.row.head; lineHeight: 150; color: ProfileStyle.ink }
                TextButton {
                    objectName: "announcementAll_" + card.row.id
                    visible: card.row.clipped
                    text: Texts.pick("查看全文", "查看全文", "Show full text")
                    onClicked: board.showAll(card.row.id)
                }
            }
        }
        footer: Item {
            width: ListView.view.width
            height: board.hasMore && list.count > 0 ? 56 : 0
            visible: height > 0

            Spinner { anchors.centerIn: parent; visible: !board.pageFailed }
            Row {
                anchors.centerIn: parent
                visible: board.pageFailed
                spacing: Theme.spaceM

                Label { anchors.verticalCenter: parent.verticalCenter; text: Texts.get("load_failed"); color: ProfileStyle.secondary }
                TextButton { objectName: "announcementsMoreRetry"; text: Texts.get("retry"); onClicked: board.retry() }
            }
        }
    }
    Loader {
        anchors.fill: parent
        active: board.announcements !== null && board.announcements.count === 0
        sourceComponent: board.announcements?.loading ? loading : board.announcements?.error ? failed : empty
    }
    Component { id: loading; LoadingState {} }
    Component { id: failed; ErrorState { message: board.announcements.error; onRetry: board.retry() } }
    Component {
        id: empty

        MobileStatusView {
            icon: "campaign"
            iconSize: 46
            title: Texts.pick("暂无群公告", "暫無群公告", "No announcements yet")
            action: FilledButton {
                objectName: "announcementPostFirst"
                visible: board.canManage
                text: Texts.get("post_announcement")
                onClicked: board.post()
            }
        }
    }
}
