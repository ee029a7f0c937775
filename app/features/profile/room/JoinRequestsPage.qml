import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// The pending requests to join, each approved or rejected on its own.
PageScaffold {
    id: page

    property string chatId
    property bool channel: false

    title: page.channel ? Texts.get("subscribe_requests") : Texts.get("join_requests")
    color: ProfileStyle.page

    JoinRequestsPageState { id: review }

    component RoundButton: Pressable {
        id: button

        property string iconName
        property color tone

        width: 40
        height: 40
        radius: 20
        color: Theme.fade(tone, 0.12)

        Icon { anchors.centerIn: parent; name: button.iconName; size: Theme.fontTitleLarge; color: button.tone }
    }

    // One Tab stop: the arrow keys, Home and End walk the requests, and Tab goes on from the one reached to its
    // second button.
    AsyncList {
        id: list
        objectName: "joinRequestList"
        anchors { fill: parent; topMargin: Theme.spaceM }
        source: review.requests
        emptyIcon: "check_circle"
        emptyTitle: Texts.pick("暂无待审批的请求", "暫無待審批的請求", "No pending requests")
        onRetry: review.reload()
        walksRows: true
        delegate: Rectangle {
            id: card

            required property joinRequestRow row
            required property int index
            readonly property bool tabStop: index === list.stop
            readonly property Item focusTarget: reject
            onTabStopChanged: {
                if (!tabStop) {
                    list.letGo(reject);
                    list.letGo(approve);
                }
            }

            x: 16
            width: ListView.view.width - 32
            height: 74
            radius: Theme.radiusMl
            color: ProfileStyle.section

            AvatarView {
                id: picture
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                size: 50
                cornerRadius: 25
                name: card.row.name
                avatar: card.row.avatar
                colorSeed: card.row.id
            }
            Column {
                anchors { left: picture.right; leftMargin: Theme.spaceL; right: reject.left; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                spacing: Theme.spaceTiny

                Label { width: parent.width; text: card.row.name; weight: Font.Bold; color: ProfileStyle.ink; elide: Text.ElideRight }
                Label { visible: card.row.username !== ""; text: "@" + card.row.username; size: Theme.fontNote; color: Theme.accentText }
                Label { text: review.ageOf(card.row.createdAt, Texts.language); size: Theme.fontSmall; color: ProfileStyle.secondary }
            }
            RoundButton {
                id: reject
                objectName: "reject_" + card.row.id
                anchors { right: approve.left; rightMargin: Theme.spaceM; verticalCenter: parent.verticalCenter }
                iconName: "close"
                tone: Theme.danger
                focusPolicy: card.tabStop ? Qt.TabFocus : Qt.NoFocus
                text: Texts.pick("拒绝", "拒絕", "Reject")
                // Every request's buttons read the same: a reader is told whose request they answer.
                Accessible.name: `${text}: ${card.row.name}`
                onClicked: review.review(card.row.id, false)
            }
            RoundButton {
                id: approve
                objectName: "approve_" + card.row.id
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                iconName: "check"
                tone: Theme.accent
                focusPolicy: card.tabStop ? Qt.TabFocus : Qt.NoFocus
                text: Texts.pick("通过", "通過", "Approve")
                Accessible.name: `${text}: ${card.row.name}`
                onClicked: review.review(card.row.id, true)
            }
        }
        spacing: Theme.spaceM
    }
}
