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

        // The product's own name and no update when the package cannot tell its version.
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 80
            height: 80
            source: "qrc:/assets/logo.png"
            sourceSize: Qt.size(width * Screen.devicePixelRatio, height * Screen.devicePixelRatio)
        }
        CenteredLabel {
            topPadding: Theme.spaceXl
            text: page.failed ? page.productName : product.name
            size: Theme.fontHeadline
            weight: Font.Bold
            color: SettingsStyle.productName
        }
        CenteredLabel { padding: Theme.spaceXs; text: page.versionLine; color: SettingsStyle.aboutVersion }
        CheckUpdateAction { anchors.horizontalCenter: parent.horizontalCenter; visible: !page.failed; about: product }
        CenteredLabel {
            visible: !page.failed
            topPadding: Theme.spaceXxl
            bottomPadding: Theme.spaceXl
            text: Texts.pick("一款简洁、快速、安全的即时通讯应用", "一款簡潔、快速、安全的即時通訊應用", "A clean, fast, and secure instant messaging app")
            color: SettingsStyle.aboutNote
        }
        Pressable {
            id: share
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !page.failed
            padding: Theme.spaceM
            horizontalPadding: Theme.spaceXl
            radius: Theme.radiusMl
            text: Texts.get("share")
            onClicked: page.share(product.name)
            contentItem: Column {
                spacing: Theme.spaceXs

                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "share"; size: 28; color: Theme.accentText }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: share.text; size: Theme.fontSmall; color: SettingsStyle.aboutNote }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !page.failed
            topPadding: Theme.spaceM

            Terms { text: Texts.get("user_agreement"); address: "/agreement/user" }
            Label { anchors.verticalCenter: privacy.verticalCenter; text: "|"; size: Theme.fontNote; color: SettingsStyle.aboutSeparator }
            Terms { id: privacy; text: Texts.get("privacy_policy"); address: "/agreement/privacy" }
        }
    }

    component Terms: TextButton {
        property string address

        size: Theme.fontNote
        onClicked: Nav.open(address)
    }
}
