import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

RegisterStep {
    id: step

    title: Texts.pick("完善资料", "完善資料", "Complete profile")
    subtitle: Texts.pick("让大家认识你", "讓大家認識你", "Let others know you")
    firstField: nickname

    Row {
        topPadding: Theme.spaceMl
        bottomPadding: Theme.spaceS
        spacing: 18

        Pressable {
            objectName: "photo"
            padding: Theme.spaceTiny
            radius: Theme.radiusS
            scale: 0.9 + 0.1 * step.opacity
            Accessible.name: photoTitle.text
            onClicked: step.form.pickAvatar()
            contentItem: AvatarView {
                size: 84
                name: step.form.nickname || "?"
                colorSeed: step.form.username || step.form.phone
                avatar: step.form.avatarPath ? Media.localFile(step.form.avatarPath) : ""

                Rectangle {
                    anchors { right: parent.right; bottom: parent.bottom; margins: -6 }
                    width: 28
                    height: 28
                    radius: 14
                    color: Theme.accent
                    border { width: 2; color: Theme.card }

                    Icon { anchors.centerIn: parent; name: "photo_camera"; size: Theme.fontBody; color: Theme.onFill }
                }
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: step.width - x

            Label { id: photoTitle; text: Texts.pick("添加头像", "新增頭像", "Add a photo"); size: Theme.fontSubtitle; weight: Font.DemiBold }
            Label {
                width: parent.width
                text: Texts.pick("点击选择一张照片（选填）", "點擊選擇一張照片（選填）", "Tap to pick a picture (optional)")
                size: Theme.fontNote
                color: Theme.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }
    FieldCaption { text: Texts.get("nickname") }
    MobileAuthField {
        id: nickname
        objectName: "nickname"
        maximumLength: 50
        placeholderText: Texts.pick("你希望别人怎么称呼你", "你希望別人怎麼稱呼你", "What should others call you")
        onTextChanged: step.form.nickname = text
        onAccepted: step.form.finish()
    }
    FieldCaption { text: Texts.pick("邀请码", "邀請碼", "Invite code") }
    MobileAuthField {
        objectName: "inviteCode"
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        placeholderText: step.form.requireInviteCode ? Texts.pick("邀请码（必填）", "邀請碼（必填）", "Invite code (required)")
                                                     : Texts.pick("邀请码（选填）", "邀請碼（選填）", "Invite code (optional)")
        onTextChanged: step.form.inviteCode = text
        onAccepted: step.form.finish()
    }
    Item { width: 1; height: 12 }
    FormMessage { text: step.form.errorMessage }
    MobileAuthAgreement {
        accepted: step.form.agreed
        userAgreementLabel: Texts.pick("《用户协议》", "《用戶協議》", "User Agreement · ")
        onToggled: step.form.agreed = !accepted
    }
    Item { width: 1; height: 10 }
    AuthButton { text: Texts.pick("完成注册", "完成註冊", "Finish registration"); busy: step.form.loading; onClicked: step.form.finish() }
}
