import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Profile
import Jorvex.Qr
import Jorvex.Theme
import Jorvex.Views

// A group's QR code on a card, to be scanned or handed on as a picture.
Rectangle {
    id: page

    property string groupName
    property string avatarUrl
    property int memberCount
    property string groupCode

    readonly property real cardWidth: Math.max(0, Math.min(width - 40, 309))
    readonly property real codeSize: Math.max(0, Math.min(cardWidth - 32, 227))

    component QrAction: Column {
        id: action

        property string iconName
        property string label

        signal clicked

        spacing: Theme.spaceS
        enabled: !qr.exporting
        opacity: enabled ? 1 : Theme.disabledOpacity

        Pressable {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 58
            height: 58
            radius: 29
            color: Theme.paper
            text: action.label
            onClicked: action.clicked()

            Icon { anchors.centerIn: parent; name: action.iconName; size: Theme.fontDisplay; color: RoomStyle.qrInk }
        }
        Label { anchors.horizontalCenter: parent.horizontalCenter; text: action.label; size: Theme.fontBodyLarge; color: Theme.onFill }
    }

    color: RoomStyle.qrPage

    GroupQrViewState { id: qr }

    PageBar {
        id: bar
        width: parent.width
        color: RoomStyle.qrPage
        foreground: Theme.onFill
        title: Texts.pick("群二维码", "群二維碼", "Group QR code")
        actions: [
            IconButton {
                objectName: "groupQrScan"
                iconName: "qr_code_scanner"
                iconColor: Theme.onFill
                tip: Texts.get("scan_qr_code")
                onClicked: qr.scan()
            }
        ]
    }
    ScrollColumn {
        anchors { fill: parent; topMargin: bar.height }

        Item { width: 1; height: 40 + 38 }
        Rectangle {
            id: card
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.cardWidth
            height: content.implicitHeight + 46 + 26
            radius: 15
            color: Theme.paper

            AvatarView {
                anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.top }
                size: 77
                cornerRadius: 4
                name: page.groupName
                avatar: page.avatarUrl
                colorSeed: page.groupCode
            }
            Column {
                id: content
                x: 16
                y: 46
                width: parent.width - 32
                spacing: 0

                Label {
                    width: parent.width
                    text: page.groupName
                    size: Theme.fontTitle
                    color: RoomStyle.qrInk
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Accessible.name: page.memberCount + Texts.get("members_suffix")
                }
                Item { width: 1; height: 20 }
                Rectangle {
                    objectName: "groupQrCode"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: page.codeSize
                    height: page.codeSize
                    color: Theme.paper

                    QrCode { anchors { fill: parent; margins: 10 } payload: qr.payload }
                }
                Item { width: 1; height: 12 }
                Label {
                    width: parent.width
                    text: Texts.pick("扫一扫即可加入群组", "掃一掃即可加入群組", "Scan the code to join the group chat")
                    size: Theme.fontBody
                    color: RoomStyle.qrCaption
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }
        Item { width: 1; height: Math.max(28, Math.min(page.height * 0.17, 128)) }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.cardWidth
            spacing: (width - share.width - download.width) / 3
            leftPadding: spacing

            QrAction { id: share; objectName: "groupQrShare"; iconName: "share"; label: Texts.get("share"); onClicked: qr.share(page.codeSize) }
            QrAction { id: download; objectName: "groupQrDownload"; iconName: "download"; label: Texts.get("download"); onClicked: qr.download(page.codeSize) }
        }
        Item { width: 1; height: 16 }
    }
}
