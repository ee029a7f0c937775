import QtQuick
import Jorvex.Auth
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The tick that accepts the terms, and the links to them, on one centred line or on two.
Item {
    id: agreement

    property bool accepted: false
    property string prefixText: Texts.get("agree_terms_prefix")
    property string userAgreementLabel: Texts.pick("《用户协议》", "《使用者協議》", "User Agreement · ")
    property string privacyPolicyLabel: Texts.pick("《隐私政策》", "《隱私政策》", "Privacy Policy")
    readonly property bool wraps: tick.width + links.width > width
    // Whether Enter on the tick turns it, or goes on to the form around it.
    property alias clicksOnEnter: tick.clicksOnEnter

    signal toggled

    width: parent.width
    implicitHeight: links.y + links.height

    CheckOption {
        id: tick
        objectName: "agreement"
        x: Math.round((agreement.width - width - (agreement.wraps ? 0 : links.width)) / 2)
        round: true
        size: Theme.fontSmall
        text: agreement.prefixText
        selected: agreement.accepted
        onClicked: agreement.toggled()
    }
    Row {
        id: links
        x: agreement.wraps ? Math.round((agreement.width - width) / 2) : tick.x + tick.width
        y: agreement.wraps ? tick.height : Math.round((tick.height - height) / 2)

        Link { text: agreement.userAgreementLabel; type: AgreementPageState.UserAgreement }
        Link { text: agreement.privacyPolicyLabel; type: AgreementPageState.PrivacyPolicy }
    }

    component Link: TextButton {
        property int type

        size: Theme.fontSmall
        horizontalPadding: 1
        verticalPadding: Theme.spaceXs
        radius: Theme.radiusXs
        onClicked: Nav.push("Jorvex.Auth/AgreementPage", { type })
    }
}
