import QtQuick
import Jorvex.I18n
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// A group's member list: the server's search, the members a page at a time, and the entries below them.
Item {
    id: view

    required property GroupProfilePageState room

    Rectangle {
        id: searchBox
        width: parent.width
        height: 52
        color: ProfileStyle.section

        SearchField {
            objectName: "memberSearch"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 15; rightMargin: 15 }
            placeholderText: Texts.pick("搜索成员昵称或用户名", "搜尋成員暱稱或使用者名稱", "Search member nickname or username")
            onTextEdited: view.room.members.search(text)
            onCleared: view.room.members.search("")
        }
    }
    AsyncList {
        id: list
        objectName: "memberList"
        anchors { fill: parent; topMargin: searchBox.height }
        source: view.room.members.rows
        // Thousands of rows scroll by: a row that leaves is handed to the next rather than made anew.
        reuseItems: true
        // One Tab stop: the arrow keys, Home and End walk the members loaded.
        walksRows: true
        // The first row of the page that the keyboard asked for, which takes the focus when it comes, since the
        // button that asked moves down out of view; -1 when no page is asked for by the keyboard.
        property int keyboardPage: -1
        onCountChanged: {
            if (keyboardPage < 0 || count <= keyboardPage)
                return;
            // The button that asked has the focus again, or, where that was the last page and the button has
            // gone, the list keeps it.
            const focused = Window.activeFocusItem;
            if (focused === list || holderOf(focused) === footerItem)
                focusRow(keyboardPage, 1);
            keyboardPage = -1;
        }
        emptyIcon: "group"
        emptyTitle: view.room.members.searching ? Texts.pick("未找到成员", "未找到成員", "No members found")
                                                 : Texts.pick("暂无成员", "暫無成員", "No members")
        onRetry: view.room.members.retry()
        delegate: GroupMemberCell {
            id: member
            required property int index
            readonly property bool tabStop: index === list.stop
            readonly property Item focusTarget: member
            objectName: "member_" + row.id
            focusPolicy: tabStop ? Qt.TabFocus : Qt.NoFocus
            // The row fills the list, which clips: the ring lies just inside.
            focusOutset: -2
            onTabStopChanged: if (!tabStop) list.letGo(member)
            tappable: view.room.memberAction !== "" || view.room.memberProfilesOpen || view.room.role > 1
            onClicked: view.room.tapMember(row.id)
            // A row waiting to be handed on still names its last member: neither a pointer nor a screen
            // reader may find it.
            ListView.onPooled: visible = false
            ListView.onReused: visible = true

            Divider { anchors { left: parent.left; leftMargin: 67; right: parent.right; bottom: parent.bottom } color: ProfileStyle.divider }
        }
        footer: Column {
            width: list.width

            Pressable {
                objectName: "loadMoreMembers"
                width: parent.width
                implicitHeight: visible ? 50 : 0
                visible: view.room.members.canLoadMore
                enabled: !view.room.members.loadingMore
                // Disabled while a page loads, the button hands the focus to the list, and the toolkit gives it
                // back as the button is enabled again, even where the last page has hidden it: a reader would
                // hear of a button that does not show, at 0 x 0.
                onVisibleChanged: if (!visible) focus = false
                color: ProfileStyle.section
                text: more.text
                onClicked: {
                    list.keyboardPage = visualFocus ? list.count : -1;
                    view.room.members.loadMore();
                }

                Label {
                    id: more
                    anchors.centerIn: parent
                    text: view.room.members.loadingMore ? Texts.pick("加载中…", "載入中…", "Loading…")
                                                         : Texts.pick("加载更多成员", "載入更多成員", "Load more members")
                    color: RoomStyle.tool
                }
            }
            ProfileCell {
                objectName: "addMembersCell"
                color: ProfileStyle.section
                visible: view.room.memberAction === "" && view.room.canAddMembers
                iconName: "person_add"
                title: Texts.get("add_members")
                divided: false
                onClicked: view.room.addMembers()
            }
            ProfileCell {
                objectName: "joinRequestsCell"
                color: ProfileStyle.section
                visible: view.room.memberAction === "" && view.room.showsJoinRequests
                iconName: "how_to_reg"
                title: Texts.get("join_requests")
                divided: false
                trailing: JoinRequestBadge { count: view.room.joinRequests ? view.room.joinRequests.count : 0 }
                onClicked: view.room.openJoinRequests()
            }
            Item { width: 1; height: 24 }
        }
    }
}
