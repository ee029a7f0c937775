import QtQuick
import Jorvex.About
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

PreferencePage {
    title: Texts.pick("关于我们", "關於我們", "About us")

    AboutState { id: product }
    AboutPageState { id: page }

    ScrollColumn {
        anchors.fill: parent
        horizontalPadding: 15
        verticalPadding: 36

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 80
            height: 80
            source: "qrc:/assets/logo.png"
            sourceSize: Qt.size(width * Screen.devicePixelRatio, height * Screen.devicePixelRatio)
        }
        CenteredLabel { topPadding: 16; text: product.name; size: 22; weight: Font.Bold; color: Theme.pick("black", "white") }
        CenteredLabel { padding: 4; text: product.version; color: Theme.pick("#73000000", "#8AFFFFFF") }
        CheckUpdateAction { anchors.horizontalCenter: parent.horizontalCenter; about: product }
        CenteredLabel {
            topPadding: 20
            bottomPadding: 16
            text: Texts.pick("一款简洁、快速、安全的即时通讯应用", "一款簡潔、快速、安全的即時通訊應用", "A clean, fast, and secure instant messaging app")
            color: Theme.pick("#8A000000", "#B3FFFFFF")
        }
        Pressable {
            id: share
            anchors.horizontalCenter: parent.horizontalCenter
            padding: 8
            horizontalPadding: 16
            radius: 10
            text: Texts.get("share")
            onClicked: page.share(product.name)
            contentItem: Column {
                spacing: 4

                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "share"; size: 28; color: Theme.accentText }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: share.text; size: 12; color: Theme.pick("#8A000000", "#B3FFFFFF") }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 8

            Terms { text: Texts.get("user_agreement"); address: "/agreement/user" }
            Label { anchors.verticalCenter: privacy.verticalCenter; text: "|"; size: 13; color: Theme.pick("#42000000", "#3DFFFFFF") }
            Terms { id: privacy; text: Texts.get("privacy_policy"); address: "/agreement/privacy" }
        }
    }

    component Terms: TextButton {
        property string address

        size: 13
        onClicked: Nav.open(address)
    }
}
