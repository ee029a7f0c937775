import QtQuick
import Jorvex.I18n
import Jorvex.Settings
import Jorvex.Sms
import Jorvex.Theme
import Jorvex.Views

PreferencePage {
    id: page

    function confirm() {
        binding.confirm(phone.text, code.text, oldCode.text);
    }

    title: binding.changing ? Texts.pick("更换手机号", "更換手機號", "Change phone number")
                            : Texts.pick("绑定手机号", "綁定手機號", "Link phone number")
    color: PreferenceSurface.paper

    BindPhonePageState { id: binding }
    Connections { target: binding.oldSms; function onSent() { oldCode.clear(); oldCode.forceActiveFocus(); } }
    Connections { target: binding.newSms; function onSent() { code.clear(); code.forceActiveFocus(); } }

    ScrollColumn {
        anchors.fill: parent
        horizontalPadding: Theme.spaceXxl
        verticalPadding: Theme.spaceXxl
        maxContentWidth: 440

        Caption {
            visible: binding.smsUnavailable
            text: Texts.pick("暂时无法发送验证码，请稍后重试或联系客服。", "暫時無法發送驗證碼，請稍後重試或聯絡客服。",
                             "SMS is unavailable. Try again later or contact support.")
            size: Theme.fontBody
            color: SettingsStyle.phoneWarning
        }
        Caption {
            visible: binding.changing
            text: Texts.pick(`请验证原手机号（尾号 ${binding.oldEnding}）和新手机号。原号码无法收信时，请联系客服。`,
                             `請驗證原手機號（尾號 ${binding.oldEnding}）和新手機號。原號碼無法收信時，請聯絡客服。`,
                             `Verify your old number (ending in ${binding.oldEnding}) and your new number. If you lost access, contact support.`)
            size: Theme.fontBody
        }
        FieldCaption { id: oldCaption; visible: binding.changing; text: Texts.pick("原号码验证码", "原號碼驗證碼", "Old phone code") }
        SmsCodeField {
            id: oldCode
            objectName: "oldCode"
            visible: binding.changing
            underlined: true
            code: binding.oldSms
            readOnly: binding.busy
            sendable: binding.smsReady && !binding.busy
            accessibleName: oldCaption.text
            onSendRequested: binding.sendOldCode()
            onAccepted: phone.forceActiveFocus()
        }
        FieldCaption {
            id: phoneCaption
            text: binding.changing ? Texts.pick("新手机号", "新手機號", "New phone number") : Texts.get("mobile_number")
        }
        DigitsField {
            id: phone
            objectName: "phone"
            focus: true
            underlined: true
            leftPadding: prefix.x + prefix.width + 10
            readOnly: binding.busy
            placeholderText: Texts.pick("11 位中国大陆手机号", "11 位中國大陸手機號", "11-digit Mainland China phone number")
            accessibleName: phoneCaption.text
            onTextChanged: code.clear()
            onAccepted: code.forceActiveFocus()

            Label { id: prefix; x: phone.inset; height: parent.height; text: "+86"; size: Theme.fontBodyLarge; verticalAlignment: Text.AlignVCenter }
        }
        FieldCaption {
            id: codeCaption
            text: binding.changing ? Texts.pick("新号码验证码", "新號碼驗證碼", "New phone code") : Texts.get("verification_code")
        }
        SmsCodeField {
            id: code
            objectName: "code"
            code: binding.newSms
            underlined: true
            readOnly: binding.busy
            sendable: binding.smsReady && !binding.busy
            accessibleName: codeCaption.text
            onSendRequested: binding.sendNewCode(phone.text)
            onAccepted: page.confirm()
        }
        Item { width: 1; height: 24 }
        FilledButton {
            width: parent.width
            height: 46
            text: binding.changing ? Texts.pick("确认更换", "確認更換", "Confirm") : Texts.pick("确认绑定", "確認綁定", "Confirm")
            busy: binding.busy
            enabled: binding.smsReady && !busy
            onClicked: page.confirm()
        }
    }

    component Caption: PreferenceCaption {
        topPadding: 14
        leftPadding: Theme.spaceTiny
    }
}
