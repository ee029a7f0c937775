import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// Chooses a month of the ledger; months after the present one cannot be chosen. It has the surface and the
// round top corners of every sheet, which set it apart from the dimmed page in either look.
SheetFrame {
    id: sheet

    property int year
    property int month
    property int nowYear
    property int nowMonth
    property int shownYear: year

    implicitHeight: column.implicitHeight + 32
    Accessible.name: shownYearText.text

    Column {
        id: column
        width: Math.min(parent.width - 32, 420)
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        spacing: 12

        Item {
            width: parent.width
            height: 40

            IconButton {
                anchors.verticalCenter: parent.verticalCenter
                iconName: "chevron_left"
                tip: Texts.pick("上一年", "上一年", "Previous year")
                enabled: sheet.shownYear > 2000
                onClicked: sheet.shownYear -= 1
            }
            Label { id: shownYearText; anchors.centerIn: parent; text: Texts.pick(sheet.shownYear + " 年", sheet.shownYear + " 年", sheet.shownYear); size: Theme.fontSubtitleLarge; weight: Font.DemiBold }
            IconButton {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                iconName: "chevron_right"
                tip: Texts.pick("下一年", "下一年", "Next year")
                enabled: sheet.shownYear < sheet.nowYear
                onClicked: sheet.shownYear += 1
            }
        }
        Grid {
            id: months
            width: parent.width
            columns: 4
            rowSpacing: 8

            Repeater {
                model: 12

                TextButton {
                    required property int index
                    readonly property int monthNumber: index + 1

                    width: months.width / 4
                    height: 44
                    text: Texts.pick(monthNumber + " 月", monthNumber + " 月", Qt.locale("en_US").monthName(index, Locale.ShortFormat))
                    weight: sheet.shownYear === sheet.year && monthNumber === sheet.month ? Font.Bold : Font.Normal
                    textColor: Theme.text
                    enabled: sheet.shownYear < sheet.nowYear || monthNumber <= sheet.nowMonth
                    onClicked: Nav.close(sheet.shownYear + "-" + (monthNumber < 10 ? "0" : "") + monthNumber)
                }
            }
        }
    }
}
