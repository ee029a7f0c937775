import Jorvex.I18n
import Jorvex.Inbox
import Jorvex.Views

PreferenceSwitchRow {
    required property CreateGroupState group

    title: Texts.pick("加入需要审批", "加入需要審批", "Require join approval")
    subtitle: Texts.pick("通过邀请链接或二维码入群时，需要群主或管理员同意", "透過邀請連結或二維碼入群時，需要群主或管理員同意",
                         "When enabled, an admin must approve requests from links or QR codes.")
    selected: group.joinApproval
    onClicked: group.joinApproval = !group.joinApproval
}
