pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.I18n
import Jorvex.Scanner
import Jorvex.Theme
import Jorvex.Views

// Reads a QR code from a picture: a file, the clipboard's picture or a region of the screen.
PageScaffold {
    id: page

    objectName: "QRScannerPage"
    title: Texts.pick("扫描二维码", "掃描二維碼", "Scan QR Code")

    QRScannerPageState { id: scanner }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spaceHuge, 360)
        spacing: Theme.spaceXl

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 168
            height: width
            radius: Theme.radiusL
            color: Theme.surface
            border.color: Theme.accent
            border.width: 3

            Icon {
                anchors.centerIn: parent
                visible: !scanner.processing
                name: "qr_code_scanner"
                size: 72
                color: Theme.accentText
            }

            Spinner {
                anchors.centerIn: parent
                visible: scanner.processing
                size: 40
            }
        }

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Texts.pick("选择一张二维码图片，或从剪贴板、屏幕区域识别",
                             "選擇一張二維碼圖片，或從剪貼簿、螢幕區域識別",
                             "Choose a QR image, or read one from the clipboard or a region of the screen")
            color: Theme.secondaryText
            size: Theme.fontNote
        }

        FilledButton {
            objectName: "scanFile"
            width: parent.width
            enabled: !scanner.processing
            iconName: "photo_library"
            text: Texts.pick("相册识别", "相簿識別", "Scan from Gallery")
            onClicked: scanner.scanFile()
        }

        OutlinedButton {
            objectName: "scanClipboard"
            width: parent.width
            enabled: !scanner.processing
            iconName: "content_paste"
            text: Texts.pick("识别剪贴板中的图片", "識別剪貼簿中的圖片", "Scan the clipboard's picture")
            onClicked: scanner.scanClipboard()
        }

        OutlinedButton {
            objectName: "scanRegion"
            width: parent.width
            enabled: !scanner.processing
            iconName: "crop_free"
            text: Texts.pick("识别屏幕区域", "識別螢幕區域", "Scan a region of the screen")
            onClicked: scanner.scanRegion()
        }
    }
}
