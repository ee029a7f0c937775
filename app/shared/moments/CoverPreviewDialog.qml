import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Router
import Jorvex.SharedMoments
import Jorvex.Theme
import Jorvex.Views

// The new cover, or the default one, before it is saved. Closes with true when it is confirmed.
DialogFrame {
    id: dialog

    /// Nothing when the default cover is to come back.
    property var picture

    objectName: "coverPreview"
    implicitWidth: 380 + 2 * padding
    title: dialog.picture === undefined ? Texts.pick("恢复默认封面？", "恢復預設封面？", "Restore default cover?")
                                 : Texts.pick("封面预览", "封面預覽", "Preview")

    Item {
        width: 380
        height: 380 * 9 / 16
        DefaultCover { anchors.fill: parent; radius: Theme.radiusM }
        Picture {
            anchors.fill: parent
            visible: dialog.picture !== undefined
            source: dialog.picture ?? ""
            radius: Theme.radiusM
        }
    }
    buttons: [
        TextButton { text: Texts.get("cancel"); onClicked: Nav.close(false) },
        TextButton { objectName: "coverConfirm"; text: Texts.get("confirm_ok"); onClicked: Nav.close(true) }
    ]
}
