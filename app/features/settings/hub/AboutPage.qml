import QtQuick
import Jorvex.About
import Jorvex.Auth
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
        CenteredLabel { padding: 4; text: product.versionLine; color: SettingsStyle.aboutVersion }
        CheckUpdateAction { anchors.horizontalCenter: parent.horizontalCenter; about: product }
        CenteredLabel {
            topPadding: 20
            bottomPadding: 16
            text: Texts.pick("一款简洁、快速、安全的即时通讯应用", "一款簡潔、快速、安全的即時通訊應用", "A clean, fast, and secure instant messaging app")
            color: SettingsStyle.aboutShare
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
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: share.text; size: 12; color: SettingsStyle.aboutShare }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 8

            Terms { text: Texts.get("user_agreement"); type: AgreementPageState.UserAgreement }
            Label { anchors.verticalCenter: privacy.verticalCenter; text: "|"; size: 13; color: SettingsStyle.aboutSeparator }
            Terms { id: privacy; text: Texts.get("privacy_policy"); type: AgreementPageState.PrivacyPolicy }
        }
    }

    component Terms: TextButton {
        property int type

        size: 13
        onClicked: Nav.push("Jorvex.Auth/AgreementPage", { type })
    }
}
