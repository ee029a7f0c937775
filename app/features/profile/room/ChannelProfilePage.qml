import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// One channel's information: its picture, name and subscribers, muting and searching it, what it is, what
// it has shared, sharing its link, and subscribing or leaving.
Rectangle {
    id: page

    property string channelId
    property string name
    property string avatar
    property bool embedded: false

    component RoundAction: Pressable {
        id: action

        property string iconName
        property string label
        property bool alert: false

        implicitWidth: 88
        implicitHeight: 76
        radius: Theme.radiusS
        text: label

        Rectangle {
            x: (parent.width - width) / 2
            width: 44
            height: 44
            radius: 8
            color: ProfileStyle.page

            Icon { anchors.centerIn: parent; name: action.iconName; size: Theme.fontDisplay; color: action.alert ? Theme.danger : Theme.accent }
        }
        Label {
            y: 50
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: action.label
            size: Theme.fontSmall
            color: action.alert ? Theme.danger : ProfileStyle.ink
        }
    }

    color: ProfileStyle.page

    ChannelProfilePageState { id: channel }

    PageBar {
        id: bar

        width: parent.width
        color: page.embedded ? ProfileStyle.section : ProfileStyle.page
        title: Texts.pick("频道资料", "頻道資料", "Channel info")
        showBack: false
        z: 1
        actions: [
            IconButton {
                objectName: "channelMore"
                visible: channel.hasMore
                iconName: "more_horiz"
                iconColor: ProfileStyle.ink
                tip: Texts.get("more")
                onClicked: channel.more()

                // Requests wait for review.
                Rectangle {
                    objectName: "channelRequestsDot"
                    anchors { right: parent.right; top: parent.top; margins: 6 }
                    visible: channel.showsJoinRequests && channel.joinRequests.count > 0
                    width: 10
                    height: 10
                    radius: 5
                    color: Theme.danger
                    border { width: 1.5; color: ProfileStyle.page }
                }
            },
            Item { width: 6; height: 1 }
        ]

        IconButton {
            objectName: "channelProfileBack"
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            iconName: page.embedded ? "close" : "arrow_back_ios_new"
            iconSize: Theme.fontHeadline
            iconColor: ProfileStyle.ink
            tip: page.embedded ? Texts.get("close") : Texts.get("back")
            onClicked: channel.back()
        }
    }
    ScrollColumn {
        anchors { fill: parent; topMargin: bar.height }
        maxContentWidth: 600
        spacing: 20

        // The header and its two actions.
        Column {
            width: parent.width
            topPadding: 16
            spacing: 6

            AvatarView { x: (parent.width - width) / 2; size: 68; name: channel.name; avatar: channel.avatar; colorSeed: page.channelId }
            Label {
                objectName: "channelName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: channel.name
                size: Theme.fontTitle
                weight: Font.DemiBold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                objectName: "channelSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: channel.subtitle
                color: ProfileStyle.secondary
            }
            Row {
                x: (parent.width - width) / 2
                topPadding: 10
                spacing: 24

                RoundAction {
                    objectName: "channelMute"
                    iconName: channel.muted ? "notifications_active" : "notifications_off"
                    label: channel.muted ? Texts.get("unmute") : Texts.get("mute")
                    alert: channel.muted
                    onClicked: channel.toggleMute()
                }
                RoundAction {
                    objectName: "channelSearch"
                    iconName: "search"
                    label: Texts.get("search")
                    onClicked: channel.searchMessages()
                }
            }
        }

        // What the channel is.
        Rectangle {
            width: parent.width
            implicitHeight: about.implicitHeight
            color: ProfileStyle.section

            Column {
                id: about
                width: parent.width

                ProfileCell {
                    objectName: "channelDescription"
                    leads: false
                    divided: channelIdCell.visible
                    title: Texts.get("description")
                    value: channel.description
                }
                ProfileCell {
                    id: channelIdCell
                    visible: channel.publicId !== ""
                    leads: false
                    divided: false
                    title: Texts.get("channel_id")
                    value: channel.publicId
                    onClicked: channel.copyPublicId()
                }
            }
        }

        SharedContentSection { width: parent.width; chatId: page.channelId; channel: true }

        Rectangle {
            width: parent.width
            implicitHeight: subscribersColumn.implicitHeight
            visible: channel.known && channel.role >= 2
            color: ProfileStyle.section

            Column {
                id: subscribersColumn
                width: parent.width

                ProfileCell {
                    id: subscribersCell
                    objectName: "channelSubscribers"
                    iconName: "group"
                    divided: channel.showsJoinRequests
                    title: Texts.get("subscribers")
                    value: channel.subtitle
                    onClicked: channel.openSubscribers()
                }
                ProfileCell {
                    objectName: "channelJoinRequests"
                    visible: channel.showsJoinRequests
                    iconName: "how_to_reg"
                    divided: false
                    title: Texts.get("subscribe_requests")
                    trailing: JoinRequestBadge { count: channel.joinRequests ? channel.joinRequests.count : 0 }
                    onClicked: channel.openJoinRequests()
                }
            }
        }

        // Sharing, and subscribing or leaving.
        Rectangle {
            width: parent.width
            implicitHeight: ways.implicitHeight
            color: ProfileStyle.section

            Column {
                id: ways
                width: parent.width

                ProfileCell {
                    objectName: "channelShare"
                    iconName: "share"
                    title: Texts.get("share_channel")
                    onClicked: channel.share()
                }
                ProfileCell {
                    objectName: "channelReport"
                    divided: subscribeCell.visible || leaveCell.visible
                    title: Texts.get("report")
                    titleColor: Theme.danger
                    onClicked: channel.report()
                }
                ProfileCell {
                    id: subscribeCell
                    objectName: "channelSubscribe"
                    visible: channel.known && channel.role < 1
                    divided: false
                    title: Texts.get("subscribe_channel")
                    onClicked: channel.subscribe()
                }
                ProfileCell {
                    id: leaveCell
                    objectName: "channelLeave"
                    visible: channel.known && channel.role >= 1 && channel.role < 3
                    divided: false
                    title: Texts.get("unsubscribe")
                    onClicked: channel.leave()
                }
            }
        }
        Item { width: 1; height: 20 }
    }
}
