import QtQuick
import Jorvex.I18n
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// The detail rows: the remark, the username, the bio and the online status.
Rectangle {
    id: details

    required property UserProfilePageState profile
    property string status

    width: parent ? parent.width : 0
    implicitHeight: rows.implicitHeight
    color: ProfileStyle.section

    Column {
        id: rows
        width: parent.width

        ProfileCell {
            objectName: "remarkRow"
            visible: details.profile.isContact && !details.profile.isCurrentUser
            title: Texts.pick("设置备注", "設定備註", "Set remark")
            value: details.profile.remark
            onClicked: details.profile.editRemark()
        }
        ProfileCell {
            visible: !details.profile.isCurrentUser && details.profile.username !== ""
            title: Texts.get("username")
            value: "@" + details.profile.username
            onClicked: details.profile.copy("@" + details.profile.username)
        }
        ProfileCell {
            leads: false
            divided: statusRow.visible
            title: Texts.get("bio")
            value: details.profile.bio || Texts.get("not_set")
        }
        ProfileCell {
            id: statusRow
            objectName: "profileStatus"
            visible: !details.profile.isCurrentUser && details.status !== "" && details.status !== "..."
            leads: false
            divided: false
            title: Texts.pick("在线状态", "上線狀態", "Status")
            value: details.status
        }
    }
}
