import QtQuick
import Jorvex.I18n
import Jorvex.Report
import Jorvex.Theme
import Jorvex.Views

PreferencePage {
    id: page

    property string targetType
    property string name
    readonly property var reasons: [
        { id: "spam", icon: "mail_outline", label: Texts.get("spam") },
        { id: "fake", icon: "warning_amber", label: Texts.pick("虚假信息/诈骗", "虛假資訊／詐騙", "False Information / Scam") },
        { id: "violence", icon: "dangerous",
          label: Texts.get("violence") },
        { id: "porn", icon: "block", label: Texts.pick("色情内容", "色情內容", "Sexual Content") },
        { id: "harassment", icon: "person_off", label: Texts.pick("骚扰或欺凌", "騷擾或霸凌", "Harassment or Bullying") },
        { id: "copyright", icon: "copyright", label: Texts.pick("侵犯版权", "侵犯版權", "Copyright Infringement") },
        { id: "other", icon: "more_horiz", label: Texts.get("other_reason") }
    ]

    title: Texts.get("report")
    actions: TextButton {
        text: Texts.get("submit")
        weight: Font.DemiBold
        busy: report.submitting
        onClicked: report.submit(description.text)
    }

    ReportPageState { id: report }

    ScrollColumn {
        anchors.fill: parent
        maxContentWidth: 620
        horizontalPadding: Theme.spaceXl
        verticalPadding: Theme.spaceM
        spacing: Theme.spaceXs

        Rectangle {
            width: parent.width
            height: 62
            color: PreferenceSurface.paper

            Icon {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                name: page.targetType === "group" ? "group" : "person"
                color: Theme.accentText
            }
            Column {
                x: 49
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - 15

                Label { text: Texts.pick("举报对象", "檢舉對象", "Reported Target"); size: Theme.fontSmall; color: PreferenceSurface.muted }
                Label { width: parent.width; text: page.name; size: Theme.fontSubtitle; weight: Font.Medium; maximumLineCount: 1 }
            }
        }
        PreferenceCaption { text: Texts.pick("选择举报原因", "選擇檢舉原因", "Select a Report Reason") }
        PreferenceGroup {
            Repeater {
                model: page.reasons

                ActionRow {
                    required property var modelData

                    width: parent.width
                    height: 42
                    size: Theme.fontBodyLarge
                    entry: ({ icon: modelData.icon, label: modelData.label, checked: modelData.id === report.reason })
                    accessibleCheckable: true
                    Accessible.ignored: !visible
                    accessibleChecked: entry.checked
                    onClicked: report.reason = modelData.id
                }
            }
        }
        PreferenceCaption { text: Texts.pick("补充说明（可选）", "補充說明（選填）", "Additional Details (Optional)") }
        FormField {
            id: description

            objectName: "reportDetails"
            width: parent.width
            multiline: true
            maxLines: 4
            maxLength: 500
            hint: Texts.pick("请详细描述问题，帮助我们更好地处理...", "請詳細描述問題，幫助我們更好地處理...",
                             "Please describe the issue in detail to help us review it.")
        }
        PreferenceCaption {
            text: Texts.pick("我们会对举报内容进行审核，如确认违规将采取相应措施。感谢您帮助维护社区环境。",
                             "我們會審核檢舉內容，如確認違規將採取相應措施。感謝您協助維護社群環境。",
                             "We will review the reported content and take action if violations are confirmed. Thank you for helping keep the community safe.")
        }
    }
}
