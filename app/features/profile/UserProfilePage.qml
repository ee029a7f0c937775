import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Profile
import Jorvex.Router
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// One person's profile: the card with the actions, the details, and the private chat's settings.
Rectangle {
    id: page

    property string name
    property string avatar
    property bool embedded: false
    // What its bar shows, by which a reader is told of the page.
    readonly property string title: profile.title

    color: ProfileStyle.page
    // Going back leaves the details or the chat settings for the card before it leaves the page.
    Nav.interceptsBack: profile.panel !== "card"
    Nav.onBackRequested: profile.back()

    UserProfilePageState { id: profile }

    // Opened from a group that keeps its members' profiles to itself.
    Item {
        anchors.fill: parent
        visible: profile.groupGuard !== ""

        PageBar { id: guardBar; width: parent.width; showBack: true }
        Spinner { anchors.centerIn: parent; visible: profile.groupGuard === "loading" }
        Label {
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.spaceHuge
            visible: profile.groupGuard === "refused"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Texts.pick("无法从此群查看成员资料", "無法從此群查看成員資料", "Member profiles are unavailable in this group")
            color: ProfileStyle.secondary
        }
    }

    Item {
        anchors.fill: parent
        visible: profile.groupGuard === ""

        Rectangle {
            id: bar

            width: parent.width
            height: Theme.barHeight
            color: ProfileStyle.section
            z: 1

            IconButton {
                objectName: "profileBack"
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                iconName: page.embedded && profile.panel === "card" ? "close" : "arrow_back_ios_new"
                iconSize: Theme.fontHeadline
                iconColor: ProfileStyle.ink
                tip: page.embedded && profile.panel === "card" ? Texts.get("close") : Texts.get("back")
                onClicked: profile.back()
            }
            Label {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 120)
                text: profile.title
                size: Theme.fontSubtitleLarge
                weight: Font.Medium
                color: ProfileStyle.ink
                maximumLineCount: 1
            }
            TextButton {
                anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                visible: profile.isCurrentUser
                text: Texts.get("edit")
                size: Theme.fontSubtitleLarge
                textColor: ProfileStyle.ink
                onClicked: profile.editMyProfile()
            }
            IconButton {
                objectName: "profileMore"
                anchors { right: parent.right; rightMargin: Theme.spaceS; verticalCenter: parent.verticalCenter }
                visible: !profile.isCurrentUser && profile.panel === "card"
                enabled: profile.isLoaded
                iconName: "more_horiz"
                iconSize: Theme.fontDisplay
                iconColor: ProfileStyle.ink
                tip: Texts.get("more")
                onClicked: profile.showMoreOptions()
            }
        }

        ScrollColumn {
            id: panels

            // Each panel keeps its own scroll position while the page lives.
            property var offsets: ({})
            property string shownPanel: "card"
            readonly property string panel: profile.panel

            anchors { fill: parent; topMargin: bar.height }
            maxContentWidth: 560
            spacing: 0
            onPanelChanged: {
                panels.offsets[panels.shownPanel] = panels.contentY;
                panels.shownPanel = panels.panel;
                // Once the panel has been laid out, so that its height bounds the offset.
                Qt.callLater(() => panels.contentY = Math.max(0, Math.min(panels.offsets[panels.panel] || 0,
                                                                          panels.contentHeight - panels.height)));
            }

            // The card.
            Column {
                width: parent.width
                visible: profile.panel === "card"

                ProfileHeader { width: parent.width; profile: profile }
                Pressable {
                    width: parent.width
                    visible: profile.loadFailed
                    implicitHeight: 48
                    color: ProfileStyle.section
                    text: retryLabel.text
                    onClicked: profile.retry()

                    Row {
                        anchors.centerIn: parent
                        spacing: Theme.spaceS
                        Icon { name: "refresh"; size: Theme.fontTitleLarge; color: ProfileStyle.action; anchors.verticalCenter: parent.verticalCenter }
                        Label {
                            id: retryLabel
                            text: Texts.pick("资料加载失败，重试", "資料載入失敗，重試", "Could not load profile. Retry")
                            color: ProfileStyle.action
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 2
                    visible: profile.isLoading
                    color: ProfileStyle.section
                    Rectangle { height: parent.height; width: parent.width / 3; color: Theme.accent }
                }
                ProfileDetails { visible: profile.isLoaded && profile.isCurrentUser; profile: profile; status: "" }
                Rectangle {
                    width: parent.width
                    visible: profile.isLoaded && !profile.isCurrentUser
                    implicitHeight: detailsLink.implicitHeight
                    color: ProfileStyle.section

                    Rectangle { width: parent.width; height: 1 / Math.max(1, Screen.devicePixelRatio); color: ProfileStyle.divider }
                    Pressable {
                        id: detailsLink
                        objectName: "contactDetails"
                        width: parent.width
                        implicitHeight: detailsColumn.implicitHeight + 34
                        text: detailsTitle.text
                        onClicked: profile.openPanel("details")

                        Column {
                            id: detailsColumn
                            x: 16
                            y: 16
                            width: parent.width - 32
                            spacing: 10

                            Item {
                                width: parent.width
                                height: detailsTitle.implicitHeight
                                Label { id: detailsTitle; text: Texts.get("contact_details"); size: Theme.fontSubtitle; color: ProfileStyle.ink }
                                Icon { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; name: "chevron_right"; size: Theme.fontSubtitle; color: ProfileStyle.chevron }
                            }
                            Label {
                                width: parent.width
                                wrapMode: Text.Wrap
                                size: Theme.fontBody
                                color: ProfileStyle.secondary
                                text: profile.isContact
                                      ? Texts.pick("设置朋友的备注名，查看对方的用户名、个性签名、在线状态和共同群组。",
                                                   "設定朋友的備註名稱，查看對方的使用者名稱、個性簽名、上線狀態和共同群組。",
                                                   "Edit the contact name, view their bio, status and groups in common.")
                                      : Texts.pick("查看个性签名、在线状态和共同群组。", "查看個性簽名、上線狀態和共同群組。",
                                                   "View their bio, status and groups in common.")
                            }
                        }
                    }
                }
                Item { width: 1; height: 8 }
                Rectangle {
                    width: parent.width
                    implicitHeight: actions.implicitHeight
                    color: ProfileStyle.section

                Column {
                    id: actions
                    width: parent.width

                    ActionButton {
                        objectName: "sendMessage"
                        visible: profile.isCurrentUser || profile.isContact
                        enabled: profile.isLoaded && !profile.busy
                        label: profile.isCurrentUser ? Texts.get("edit_profile") : Texts.pick("发消息", "發訊息", "Send message")
                        iconName: profile.isCurrentUser ? "edit" : "chat_bubble_outline"
                        onClicked: profile.isCurrentUser ? profile.editMyProfile() : profile.startChat()
                    }
                    ActionButton {
                        objectName: "addFriend"
                        visible: !profile.isCurrentUser && !profile.isContact
                        enabled: profile.isLoaded && !profile.busy && !profile.isBlocked
                        label: Texts.get("add_friend")
                        iconName: "person_add"
                        onClicked: profile.toggleContact()
                    }
                    Rectangle {
                        width: parent.width
                        height: 1 / Math.max(1, Screen.devicePixelRatio)
                        visible: callButton.visible
                        color: ProfileStyle.divider
                    }
                    ActionButton {
                        id: callButton
                        objectName: "call"
                        visible: !profile.isCurrentUser && profile.isContact && profile.isLoaded
                        enabled: profile.canCall
                        label: Texts.pick("音视频通话", "語音與視訊通話", "Voice or video call")
                        iconName: "videocam"
                        iconSize: 29
                        onClicked: profile.chooseCall()
                    }
                    Label {
                        width: parent.width
                        visible: callButton.visible && profile.isBlocked
                        leftPadding: 16
                        rightPadding: 16
                        bottomPadding: 10
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        size: Theme.fontBody
                        color: ProfileStyle.secondary
                        text: Texts.pick("对方在黑名单中，无法发起通话", "對方在黑名單中，無法發起通話",
                                         "Calls are unavailable for a blocked contact")
                    }
                }
                }
            }

            // The details.
            ProfileDetails { visible: profile.panel === "details"; profile: profile; status: profile.statusText }
            Item { width: 1; height: 8; visible: profile.panel === "details" }
            Rectangle {
                width: parent.width
                visible: profile.panel === "details" && !profile.isCurrentUser && profile.isLoaded
                implicitHeight: groupsCell.implicitHeight
                color: ProfileStyle.section

                ProfileCell {
                    id: groupsCell
                    objectName: "commonGroups"
                    divided: false
                    title: Texts.get("common_groups")
                    trailing: Label {
                        text: profile.loadingGroups ? "…" : String(profile.commonGroupCount)
                        size: Theme.fontSubtitleLarge
                        color: ProfileStyle.value
                    }
                    onClicked: profile.showCommonGroups()
                }
            }
            Rectangle {
                width: parent.width
                visible: profile.panel === "card" && !profile.isCurrentUser && profile.isLoaded && momentsRow.available
                implicitHeight: momentsRow.implicitHeight
                color: ProfileStyle.section

                // Only a contact's posts are offered here; for anyone else the row asks nothing of the server.
                FriendMomentsRow {
                    id: momentsRow
                    width: parent.width
                    userId: profile.isContact ? profile.avatarSeed : ""
                    name: profile.displayName
                }
            }

            // The private chat's settings.
            Rectangle {
                width: parent.width
                visible: profile.panel === "chat"
                implicitHeight: chatColumn.implicitHeight
                color: ProfileStyle.section

                Column {
                    id: chatColumn
                    width: parent.width

                    ProfileCell {
                        objectName: "muteSwitch"
                        visible: profile.muteKnown
                        leads: false
                        divided: false
                        title: Texts.get("mute_notifications")
                        enabled: !profile.busy
                        // The row is the switch, as a reader is told.
                        accessibleCheckable: true
                        accessibleChecked: profile.isMuted
                        trailing: SwitchFace { selected: profile.isMuted }
                        onClicked: profile.toggleMute()
                    }
                }
            }
            Item { width: 1; height: 8; visible: profile.panel === "chat" }
            SharedContentSection {
                width: parent.width
                visible: profile.panel === "chat" && !profile.isCurrentUser && profile.hasPrivateChat
                chatId: profile.privateChatId
            }
            Item { width: 1; height: 40 }
        }
    }
}
