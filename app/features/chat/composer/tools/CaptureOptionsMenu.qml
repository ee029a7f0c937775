import QtQuick
import Jorvex.Composer
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The one screenshot option. It closes with true when the user flips it.
Item {
    id: menu

    property rect anchor
    property bool hidesWindow

    PopupCard {
        id: card
        width: Math.min(Math.ceil(label.implicitWidth) + 74, 300, menu.width - 16)
        height: 44
        x: Math.round(Math.max(8, Math.min(menu.anchor.left, menu.width - width - 8)))
        y: Math.round(menu.anchor.top - height - 2)

        Pressable {
            id: option
            objectName: "desktop-capture-hide"
            anchors { fill: parent; margins: 5 }
            radius: Theme.radiusS
            focus: true
            text: Texts.pick("截图时隐藏本窗口", "截圖時隱藏本視窗", "Hide window during capture")
            accessibleCheckable: true
            Accessible.ignored: !visible
            accessibleChecked: menu.hidesWindow
            onClicked: Nav.close(true)

            Label { id: label; x: 8; width: card.width - 74; height: parent.height; text: option.text; size: Theme.fontNote }
            Toggle {
                anchors { right: parent.right; rightMargin: Theme.spaceTiny; verticalCenter: parent.verticalCenter }
                scale: 0.75
                selected: menu.hidesWindow
                activeColor: ComposerStyle.captureToggle
                focusPolicy: Qt.NoFocus
                Accessible.ignored: true
                onClicked: option.clicked()
            }
        }
    }
}
