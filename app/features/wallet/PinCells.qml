import QtQuick
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views
import Jorvex.Wallet

// Six cells that fill with a dot per typed digit; the digits themselves are never shown.
Row {
    id: cells

    property int filled: 0
    property bool error: false
    property real cellSize: 48

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.ignored: !visible
    Accessible.name: Texts.pick("已输入 %1 位", "已輸入 %1 位", "%1 of 6 digits entered").arg(filled)

    Repeater {
        model: 6

        Rectangle {
            required property int index
            readonly property bool isFilled: index < cells.filled

            width: cells.cellSize
            height: 48
            radius: 12
            color: isFilled ? Theme.fade(Theme.accent, 0.1) : WalletStyle.pinCell
            border.width: isFilled || index === cells.filled ? 2 : 1
            border.color: cells.error ? Theme.error
                : isFilled ? Theme.accent
                : index === cells.filled ? Theme.fade(Theme.accent, 0.5)
                : WalletStyle.pinCellLine

            Rectangle {
                anchors.centerIn: parent
                width: 14
                height: 14
                radius: 7
                visible: parent.isFilled
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: WalletStyle.dotStart }
                    GradientStop { position: 1; color: WalletStyle.dotEnd }
                }
            }
        }
    }
}
