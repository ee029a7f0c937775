import QtQuick
import Jorvex.I18n
import Jorvex.Qr
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// A payment code to scan with the payment app on a phone.
DialogFrame {
    id: dialog

    property string code

    title: Texts.pick("扫码支付", "掃碼支付", "Scan to Pay")

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 216
        height: 216
        radius: 8
        color: Theme.paper

        QrCode { anchors.centerIn: parent; width: 200; height: 200; payload: dialog.code }
    }
    SelectableText {
        width: parent.width
        source: dialog.code
        linked: false
        size: Theme.fontCaption
        wrapMode: TextEdit.WrapAnywhere
    }

    buttons: [
        TextButton { text: Texts.get("copy"); onClicked: Nav.close("copy") },
        TextButton { text: Texts.get("close"); onClicked: Nav.close("close") }
    ]
}
