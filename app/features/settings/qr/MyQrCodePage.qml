import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Qr
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

// The card with the code that adds the user as a friend, or that downloads the app.
PreferencePage {
    id: page

    // In the account pane, which gives the page its frame.
    property bool embedded: false

    objectName: "MyQrCodePage"
    title: qr.shareApp ? Texts.get("share_app") : Texts.get("my_qr")
    inverse: true
    bar.visible: !embedded
    color: SettingsStyle.qrCanvas

    /// In a short window the card rides higher on the band, so that its buttons stay in sight.
    readonly property int lift: height < 700 ? 48 : 0

    MyQrCodePageState { id: qr }

    Rectangle {
        width: parent.width
        height: 184 - page.lift
        radius: 24
        color: SettingsStyle.qrBand

        // Only the bottom corners are round.
        Rectangle { width: parent.width; height: 24; color: parent.color }
    }
    ScrollColumn {
        anchors.fill: parent
        horizontalPadding: 30
        verticalPadding: page.embedded ? 24 : 104 - page.lift
        maxContentWidth: 420
        spacing: 20

        Rectangle {
            id: card
            objectName: "qrCard"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(360, parent.width)
            height: lines.height + 48
            radius: 8
            color: SettingsStyle.qrCard
            border.color: SettingsStyle.qrCardBorder

            Column {
                id: lines
                y: 24
                width: parent.width
                spacing: Theme.spaceM

                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: qr.shareApp
                    width: 80
                    height: 80
                    source: qr.shareApp ? "qrc:/assets/logo.png" : ""
                    sourceSize: Qt.size(240, 240)
                }
                AvatarView {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !qr.shareApp
                    size: 80
                    name: qr.name
                    colorSeed: qr.uuid
                    avatar: qr.avatar
                }
                Label {
                    objectName: "qrName"
                    width: parent.width - 32
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: qr.name
                    size: Theme.fontTitleLarge
                    weight: Font.Bold
                    color: SettingsStyle.qrName
                    maximumLineCount: 1
                }
                Pressable {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: qr.publicId !== ""
                    text: qr.publicIdLine
                    contentItem: Label { text: qr.publicIdLine; size: Theme.fontBody; color: SettingsStyle.qrDetail }
                    onClicked: TextTools.copy(qr.publicId)
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: qr.payload === ""
                    text: Texts.pick("二维码暂不可用", "二維碼暫不可用", "QR code unavailable")
                    color: SettingsStyle.qrDetail
                }
                QrCode {
                    objectName: "qrCode"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: qr.payload !== ""
                    // 212 with the quiet zone that the white card gives it.
                    width: 188
                    height: 188
                    payload: qr.payload
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: qr.payload !== ""
                    text: qr.shareApp ? Texts.pick("扫描二维码下载 APP", "掃描二維碼下載 APP", "Scan to download the app")
                                      : Texts.pick("使用Jorvex扫一扫，加我为好友", "使用Jorvex掃一掃，加我為好友", "Scan in Jorvex to add me as a friend")
                    size: Theme.fontSmall
                    color: SettingsStyle.qrCaption
                }
            }
        }
        TextButton {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: qr.shareApp && qr.payload !== ""
            iconName: "link"
            text: Texts.pick("分享下载链接", "分享下載連結", "Share download link")
            onClicked: qr.shareLink()
        }
        Flow {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, save.width + copy.width + spacing)
            spacing: 24

            OutlinedButton {
                id: save
                objectName: "qrSave"
                width: Math.max(140, implicitWidth)
                height: 56
                iconName: "download"
                text: Texts.get("save")
                enabled: qr.payload !== "" && !qr.exporting
                onClicked: qr.save(card)
            }
            OutlinedButton {
                id: copy
                objectName: "qrCopy"
                width: Math.max(140, implicitWidth)
                height: 56
                iconName: "content_copy"
                text: Texts.get("copy_image")
                enabled: qr.payload !== "" && !qr.exporting
                onClicked: qr.copy(card)
            }
        }
    }
}
