import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Profile
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Changes a group or channel: the form that waits for its save, and the switches that are written at once.
PreferencePage {
    id: page

    property string chatId
    property bool embedded: false
    property string target

    readonly property bool ready: edit.status === "ready"
    readonly property bool showsSave: ready && (page.target !== "" || edit.form.dirty || edit.busy)

    component SaveButton: TextButton {
        objectName: "groupEditSave"
        busy: edit.busy
        text: page.embedded ? Texts.pick("保存更改", "儲存變更", "Save changes") : Texts.get("done")
        textColor: ConversationFormStyle.accent
        weight: Font.DemiBold
        onClicked: edit.save()
    }
    component Heading: PreferenceCaption { topPadding: Theme.spaceL }
    component SettingSwitch: PreferenceSwitchRow {
        required property string key
        property bool inverted: false

        objectName: "setting_" + key
        visible: edit.settings.values[key] !== undefined
        selected: inverted ? !edit.settings.values[key] : !!edit.settings.values[key]
        enabled: !edit.busy
        opacity: enabled ? 1 : Theme.disabledOpacity
        onClicked: edit.settings.set(key, inverted ? selected : !selected)
    }

    title: ready || edit.status === "denied" || edit.status === "failed" ? edit.title : Texts.get("loading")
    bar.visible: !embedded
    actions: [SaveButton { visible: page.showsSave }, Item { width: 10; height: 1 }]
    Nav.interceptsBack: edit.settings.saving && page.target === ""

    GroupEditPageState { id: edit }

    LoadingState { anchors.fill: parent; visible: edit.status === "loading" }
    TextButton {
        objectName: "groupEditRetry"
        anchors.centerIn: parent
        visible: edit.status === "failed" || edit.status === "denied"
        text: edit.status === "failed" ? Texts.pick("加载失败，点击重试", "載入失敗，點擊重試", "Unable to load. Retry")
                                       : Texts.pick("无管理权限，点击刷新", "無管理權限，點擊刷新", "Admin access required. Refresh")
        onClicked: edit.retry()
    }

    Loader {
        anchors.fill: parent
        active: page.ready
        sourceComponent: page.target === "" ? fullForm : page.target === "avatar" ? photoEditor : fieldEditor
    }

    Component {
        id: fieldEditor

        ScrollColumn {
            maxContentWidth: 640
            horizontalPadding: Theme.spaceXl
            verticalPadding: Theme.spaceXl

            FormField {
                objectName: "group-detail-edit-field"
                width: parent.width
                label: page.target === "name" ? Texts.pick("名称", "名稱", "Name") : Texts.get("description_label")
                hint: page.target === "name" ? Texts.get("name_hint") : Texts.get("short_description_hint")
                multiline: page.target === "description"
                maxLines: 6
                maxLength: page.target === "description" ? 255 : 0
                text: page.target === "name" ? edit.form.name : edit.form.description
                enabled: !edit.form.saving
                onTextChanged: page.target === "name" ? edit.form.name = text : edit.form.description = text
                onAccepted: edit.save()
                Component.onCompleted: editor.forceActiveFocus()
            }
        }
    }

    Component {
        id: photoEditor

        ScrollColumn {
            maxContentWidth: 640
            spacing: Theme.spaceXl
            verticalPadding: Theme.spaceXl

            AvatarView {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 112
                cornerRadius: 4
                name: edit.form.name
                avatar: edit.form.avatar
                colorSeed: page.chatId
            }
            PreferenceGroup {
                PreferenceRow {
                    objectName: "avatarGallery"
                    title: Texts.get("album")
                    busy: edit.form.saving
                    onClicked: edit.form.applyAvatarChoice("gallery")
                }
                PreferenceRow {
                    visible: edit.form.avatar !== ""
                    title: Texts.get("remove_photo")
                    titleColor: Theme.error
                    busy: edit.form.saving
                    onClicked: edit.form.applyAvatarChoice("clear")
                }
            }
        }
    }

    Component {
        id: fullForm

        ScrollColumn {
            objectName: "group-editor-list"
            maxContentWidth: 640
            verticalPadding: Theme.spaceM

            Item {
                width: parent.width
                height: page.embedded ? 44 : 0
                visible: page.embedded

                SaveButton { anchors { right: parent.right; rightMargin: Theme.spaceL; verticalCenter: parent.verticalCenter } visible: page.showsSave }
            }

            Heading { text: edit.isChannel ? Texts.pick("频道资料", "頻道資料", "Channel profile") : Texts.pick("群资料", "群資料", "Group profile") }
            PreferenceGroup {
                Column {
                    width: parent.width
                    padding: Theme.spaceL
                    spacing: Theme.spaceL

                    Row {
                        width: parent.width - 2 * parent.padding
                        spacing: Theme.spaceL

                        Pressable {
                            objectName: "groupEditAvatar"
                            width: 56
                            height: 56
                            anchors.bottom: parent.bottom
                            text: edit.isChannel ? Texts.pick("更换频道头像", "更換頻道頭像", "Change channel photo") : Texts.pick("更换群头像", "更換群頭像", "Change group photo")
                            enabled: !edit.form.saving
                            onClicked: edit.form.changeAvatar()

                            AvatarView { size: 56; cornerRadius: 4; name: edit.form.name; avatar: edit.form.avatar; colorSeed: page.chatId }
                            Rectangle {
                                anchors { right: parent.right; bottom: parent.bottom; margins: -4 }
                                width: 20
                                height: 20
                                radius: 10
                                color: ConversationFormStyle.accent
                                border { width: 2; color: ConversationFormStyle.surface }

                                Icon { anchors.centerIn: parent; name: "photo_camera"; size: Theme.fontSmall; color: Theme.onFill }
                            }
                        }
                        FormField {
                            objectName: "group-management-name"
                            width: parent.width - 56 - parent.spacing
                            label: edit.isChannel ? Texts.get("channel_name_label") : Texts.get("group_name_label")
                            hint: Texts.get("name_hint")
                            text: edit.form.name
                            enabled: !edit.form.saving
                            onTextChanged: edit.form.name = text
                        }
                    }
                    FormField {
                        objectName: "group-management-description"
                        width: parent.width - 2 * parent.padding
                        label: Texts.get("description_label")
                        hint: Texts.get("short_description_hint")
                        multiline: true
                        maxLines: 6
                        maxLength: 255
                        text: edit.form.description
                        enabled: !edit.form.saving
                        onTextChanged: edit.form.description = text
                    }
                }
            }

            Heading { text: edit.isChannel ? Texts.get("channel_id") : Texts.get("group_id_label") }
            PreferenceGroup {
                Column {
                    width: parent.width
                    padding: Theme.spaceL
                    spacing: Theme.spaceS

                    FormField {
                        id: publicId
                        objectName: "group-management-id"
                        width: parent.width - 2 * parent.padding
                        iconName: "alternate_email"
                        hint: edit.isChannel ? Texts.pick("设置频道号", "設定頻道號", "Set a channel ID") : Texts.pick("设置群组号", "設定群組號", "Set a group ID")
                        error: edit.form.usernameError
                        text: edit.form.username
                        enabled: !edit.form.saving
                        onTextChanged: {
                            edit.form.username = text
                            if (text !== edit.form.username)
                                text = edit.form.username
                        }
                        trailing: IconButton {
                            visible: publicId.text !== "" && publicId.text === edit.form.savedUsername
                            iconName: "content_copy"
                            iconColor: ConversationFormStyle.secondary
                            tip: Texts.pick("复制号码", "複製號碼", "Copy ID")
                            onClicked: edit.form.copyUsername()
                        }
                    }
                    Label {
                        width: parent.width - 2 * parent.padding
                        visible: edit.form.usernameError === ""
                        text: Texts.pick("用于搜索。以字母开头，5–32 位字母、数字或下划线。", "用於搜尋。以字母開頭，5–32 位字母、數字或底線。",
                                         "Searchable. Use 5–32 letters, digits or underscores, starting with a letter.")
                        size: Theme.fontSmall
                        color: ConversationFormStyle.secondary
                        wrapMode: Text.Wrap
                    }
                }
            }

            Heading { visible: edit.isChannel; text: Texts.pick("频道类型", "頻道類型", "Channel type") }
            PreferenceGroup {
                visible: edit.isChannel

                Repeater {
                    model: [true, false]

                    PreferenceRow {
                        required property bool modelData

                        title: modelData ? Texts.pick("公开频道", "公開頻道", "Public channel") : Texts.pick("私密频道", "私密頻道", "Private channel")
                        subtitle: modelData ? Texts.pick("任何人都可以搜索并订阅此频道", "任何人都可以搜尋並訂閱此頻道", "Anyone can search and subscribe.")
                                            : Texts.pick("只有被邀请才能订阅，不可被搜索", "只有被邀請才能訂閱，無法被搜尋", "Invite only. Does not appear in search.")
                        showChevron: false
                        enabled: !edit.form.saving
                        accessibleCheckable: true
                        Accessible.ignored: !visible
                        accessibleChecked: edit.form.isPublic === modelData
                        trailing: Icon {
                            name: edit.form.isPublic === modelData ? "radio_button_checked" : "radio_button_unchecked"
                            color: edit.form.isPublic === modelData ? ConversationFormStyle.accent : ConversationFormStyle.secondary
                        }
                        onClicked: edit.form.isPublic = modelData
                    }
                }
            }

            Heading { text: edit.isChannel ? Texts.pick("订阅设置", "訂閱設定", "Subscription settings") : Texts.pick("成员管理", "成員管理", "Membership management") }
            PreferenceGroup {
                PreferenceRow {
                    objectName: "manageAdmins"
                    visible: !edit.isChannel && edit.isOwner
                    title: Texts.get("manage_admins")
                    onClicked: edit.manageAdmins()
                }
                SettingSwitch {
                    key: "join_approval"
                    title: edit.isChannel ? Texts.pick("订阅需要审批", "訂閱需要審批", "Subscription requires approval")
                                          : Texts.pick("加入需要审批", "加入需要審批", "Join requests require approval")
                    subtitle: edit.isChannel ? Texts.pick("新订阅者需要管理员批准才能订阅此频道", "新訂閱者需要管理員批准才能訂閱此頻道", "New subscribers need admin approval.")
                                             : Texts.pick("新成员需要管理员或群主批准才能加入", "新成員需要管理員或群主批准才能加入", "New members need approval from an admin or the owner.")
                    enabled: !edit.busy && (edit.isChannel || edit.isOwner)
                }
                PreferenceRow {
                    objectName: "editJoinRequests"
                    visible: !edit.isChannel && !!edit.settings.values.join_approval
                    title: Texts.get("join_requests")
                    onClicked: Nav.push("Jorvex.Profile/JoinRequestsPage", { chatId: page.chatId })
                }
            }

            Heading { visible: !edit.isChannel; text: Texts.pick("权限设置", "權限設定", "Permissions") }
            PreferenceGroup {
                visible: !edit.isChannel

                SettingSwitch {
                    key: "can_send_message"
                    inverted: true
                    title: Texts.pick("全员禁言", "全員禁言", "Only admins can send messages")
                    subtitle: Texts.pick("开启后仅管理员和创建者可发言", "開啟後僅管理員和建立者可發言", "Only admins and the owner can send messages.")
                }
                SettingSwitch {
                    key: "can_send_media"
                    title: Texts.pick("发送媒体", "傳送媒體", "Send media")
                    subtitle: Texts.pick("成员可以发送图片、视频和文件", "成員可以傳送圖片、影片和檔案", "Members can send images, videos, and files.")
                }
                SettingSwitch {
                    key: "can_send_links"
                    title: Texts.pick("发送链接", "傳送連結", "Send links")
                    subtitle: Texts.pick("成员可以发送网页链接", "成員可以傳送網頁連結", "Members can send web links.")
                }
                SettingSwitch {
                    key: "can_add_members"
                    title: Texts.pick("添加成员", "新增成員", "Add members")
                    subtitle: Texts.pick("成员可以邀请其他人加入", "成員可以邀請其他人加入", "Members can invite other people to join.")
                }
                SettingSwitch {
                    key: "can_pin_messages"
                    title: Texts.pick("置顶消息", "置頂訊息", "Pin messages")
                    subtitle: Texts.pick("关闭后仅群主和管理员可置顶", "關閉後僅群主和管理員可置頂", "When off, only the owner and admins can pin messages.")
                }
                SettingSwitch {
                    key: "online_count_hidden"
                    inverted: true
                    visible: edit.isOwner && edit.settings.values[key] !== undefined
                    title: Texts.pick("显示在线人数", "顯示在線人數", "Show online count")
                    subtitle: Texts.pick("关闭后，群聊顶部只显示成员总数", "關閉後，群聊頂部只顯示成員總數", "When off, only the total member count is shown.")
                }
                SettingSwitch {
                    key: "member_connections_disabled"
                    inverted: true
                    visible: edit.isOwner && edit.settings.values[key] !== undefined
                    title: Texts.pick("允许群成员互加好友", "允許群成員互加好友", "Allow adding friends from this group")
                    subtitle: Texts.pick("关闭后，无法从本群打开成员资料，已有好友关系不变", "關閉後，無法從本群開啟成員資料，已有好友關係不變",
                                         "When off, member profiles cannot be opened here. Existing contacts are unchanged.")
                }
                SettingSwitch {
                    key: "member_protection"
                    title: Texts.pick("群成员保护", "群成員保護", "Protect member list")
                    subtitle: Texts.pick("普通成员只能看到管理员和群主，且无法点开成员资料", "普通成員只能看到管理員和群主，且無法打開成員資料",
                                         "Regular members only see admins and the owner and cannot open profiles.")
                }
            }

            Item { width: 1; height: Theme.spaceL; visible: deleteGroup.visible }
            PreferenceGroup {
                visible: !edit.isChannel && edit.isOwner

                PreferenceRow {
                    id: deleteGroup
                    objectName: "deleteGroup"
                    title: Texts.get("delete_group")
                    titleColor: Theme.error
                    onClicked: edit.dissolve()
                }
            }
            Item { width: 1; height: Theme.spaceHuge }
        }
    }
}
