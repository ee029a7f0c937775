import QtQuick
import Jorvex.I18n
import Jorvex.People
import Jorvex.Settings
import Jorvex.Theme
import Jorvex.Views

// The membership: who the user is in it, the plans, and the checkout that pays from the wallet.
PreferencePage {
    id: page

    // In the account pane, which gives the page its frame.
    property bool embedded: false

    objectName: "MembershipPage"
    title: Texts.pick("VIP 会员", "VIP 會員", "VIP membership")
    bar.visible: !embedded

    MembershipPageState { id: vip }

    Spinner { anchors.centerIn: parent; visible: vip.loading }
    TextButton {
        anchors.centerIn: parent
        visible: !vip.loading && vip.error !== ""
        text: vip.error
        onClicked: vip.reload()
    }
    ScrollColumn {
        anchors.fill: parent
        visible: !vip.loading && vip.error === ""
        maxContentWidth: 560
        horizontalPadding: Theme.spaceXl
        verticalPadding: Theme.spaceXl
        spacing: Theme.spaceM

        Rectangle {
            objectName: "membershipIdentity"
            width: parent.width
            height: 84
            radius: Theme.radiusXl
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: SettingsStyle.vipCardStart }
                GradientStop { position: 1; color: SettingsStyle.vipCardEnd }
            }

            AvatarView { id: face; x: 16; anchors.verticalCenter: parent.verticalCenter; size: 52; cornerRadius: 11; name: vip.name; colorSeed: vip.uuid; avatar: vip.avatar }
            Column {
                anchors { left: face.right; leftMargin: Theme.spaceM; right: badge.left; rightMargin: Theme.spaceM; verticalCenter: parent.verticalCenter }
                Label { width: parent.width; text: vip.name; color: Theme.onFill; size: Theme.fontSubtitle; weight: Font.DemiBold; maximumLineCount: 1 }
                Label { objectName: "membershipStatus"; width: parent.width; text: vip.statusLine; color: SettingsStyle.vipStatus; size: Theme.fontNote }
            }
            Icon { id: badge; anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter } name: "workspace_premium"; size: 28; color: SettingsStyle.vipGold }
        }
        Column {
            objectName: "membershipCurrentBenefits"
            width: parent.width
            visible: vip.planUnlisted
            spacing: Theme.spaceXs

            Heading { text: Texts.pick("已有权益", "已有權益", "Current benefits") }
            Repeater {
                model: vip.currentBenefits

                Benefit { required property string modelData; text: modelData; tone: SettingsStyle.vipGold }
            }
            Label {
                width: parent.width
                text: Texts.pick("当前套餐暂不提供续费，已开通权益仍在有效期内", "目前方案暫不提供續費，已開通權益仍在有效期內",
                                 "Renewal is unavailable. Your membership remains active.")
                size: Theme.fontNote
                color: PreferenceSurface.muted
                wrapMode: Text.Wrap
            }
        }
        Item {
            width: parent.width
            height: refresh.height

            Heading { anchors.verticalCenter: parent.verticalCenter; text: Texts.pick("选择会员等级", "選擇會員等級", "Choose membership") }
            // Where a phone pulls the list down.
            IconButton {
                id: refresh
                objectName: "membershipRefresh"
                anchors.right: parent.right
                iconName: "refresh"
                iconSize: Theme.fontTitle
                iconColor: PreferenceSurface.muted
                enabled: !vip.loading && !vip.busy
                tip: Texts.get("refresh")
                onClicked: vip.reload()
            }
        }
        Row {
            visible: vip.offers.count === 0
            spacing: Theme.spaceS

            Label { anchors.verticalCenter: parent.verticalCenter; text: Texts.pick("暂无可用套餐", "暫無可用套餐", "No plans available"); color: PreferenceSurface.muted }
            TextButton { text: Texts.pick("刷新套餐", "重新整理方案", "Refresh plans"); enabled: !vip.busy; onClicked: vip.reload() }
        }
        Repeater {
            model: vip.offers

            Rectangle {
                id: offer

                required property membershipOfferRow row
                readonly property bool chosen: vip.selectedPlanId === row.planId
                readonly property color tone: SettingsStyle.vipTier(row.colorIndex)

                objectName: "plan-" + row.planId
                width: parent.width
                height: Math.max(benefits.height, prices.height) + 2 * Theme.spaceL
                radius: 12
                color: PreferenceSurface.paper
                border.width: chosen ? 2 : 1
                border.color: chosen ? SettingsStyle.vipGold : PreferenceSurface.line
                Accessible.role: Accessible.Button
                Accessible.ignored: !visible
                Accessible.name: row.title
                Accessible.checked: chosen

                Column {
                    id: benefits
                    x: Theme.spaceL
                    y: Theme.spaceL
                    width: parent.width * 0.56 - x
                    spacing: Theme.spaceXs

                    Label { width: parent.width; text: offer.row.title; color: offer.tone; weight: Font.Bold; size: Theme.fontSubtitle }
                    Repeater {
                        model: offer.row.benefits

                        Benefit { required property string modelData; width: benefits.width; text: modelData; tone: offer.tone }
                    }
                }
                Column {
                    id: prices
                    anchors { right: parent.right; rightMargin: Theme.spaceL; top: parent.top; topMargin: Theme.spaceL }
                    Label { anchors.right: parent.right; text: offer.row.price; size: Theme.fontTitle; weight: Font.Bold; color: PreferenceSurface.ink }
                    Label { anchors.right: parent.right; text: offer.row.days; size: Theme.fontNote; color: PreferenceSurface.muted }
                }
                Pressable { anchors.fill: parent; radius: parent.radius; text: offer.row.title; enabled: !vip.busy; onClicked: vip.select(offer.row.planId) }
            }
        }
        Column {
            objectName: "membershipSharedLimits"
            width: parent.width
            visible: vip.sharedLimits.length > 0

            Heading { text: Texts.pick("普通与超级会员通用额度", "普通與超級會員通用額度", "Limits shared by both tiers") }
            Repeater {
                model: vip.sharedLimits.length / 2

                Item {
                    required property int index
                    width: parent.width
                    height: 40

                    Label { anchors.verticalCenter: parent.verticalCenter; text: vip.sharedLimits[2 * parent.index]; color: PreferenceSurface.ink }
                    Label {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        text: vip.sharedLimits[2 * parent.index + 1]
                        weight: Font.DemiBold
                        color: PreferenceSurface.ink
                    }
                    Divider { anchors.bottom: parent.bottom; width: parent.width; color: PreferenceSurface.line }
                }
            }
        }
        CenteredLabel { width: parent.width; visible: vip.description !== ""; text: vip.description; color: PreferenceSurface.muted; wrapMode: Text.Wrap }
        CenteredLabel { objectName: "membershipBalance"; width: parent.width; visible: vip.selectedPlanId !== 0; text: vip.balanceLine; color: PreferenceSurface.ink }
        CenteredLabel {
            width: parent.width
            visible: vip.checkout === "switch" || vip.checkout === "tip"
            text: vip.checkout === "switch" ? Texts.pick("已开通其他套餐，到期后可切换", "已開通其他套餐，到期後可切換", "Switch plans after expiry") : vip.tip
            color: PreferenceSurface.muted
            wrapMode: Text.Wrap
        }
        Column {
            width: parent.width
            visible: vip.checkout === "checkout"
            spacing: Theme.spaceS

            FilledButton {
                objectName: "membershipCheckout"
                width: parent.width
                height: 48
                color: SettingsStyle.vipGold
                textColor: SettingsStyle.vipButtonText
                opacity: enabled ? 1 : 0.58
                enabled: vip.agreed && !vip.busy
                busy: vip.busy
                text: vip.checkoutLabel
                onClicked: vip.buy()
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spaceXs

                CheckOption {
                    objectName: "membershipAgree"
                    anchors.verticalCenter: parent.verticalCenter
                    selected: vip.agreed
                    enabled: !vip.busy
                    text: Texts.pick("已阅读并同意", "已閱讀並同意", "I agree to the")
                    Accessible.name: Texts.pick("同意会员服务协议", "同意會員服務協議", "Accept membership terms")
                    onClicked: vip.agreed = !vip.agreed
                }
                TextButton {
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalPadding: 0
                    size: Theme.fontNote
                    textColor: SettingsStyle.vipGold
                    text: Texts.pick("《会员服务协议》", "《會員服務協議》", "Membership terms")
                    onClicked: vip.openAgreement()
                }
            }
            CenteredLabel {
                width: parent.width
                text: Texts.pick("会员到期后权益失效。有效期内可续费当前套餐，其他套餐需到期后再切换。", "會員到期後權益失效。有效期內可續費目前方案，其他方案需到期後再切換。",
                                 "Benefits expire with membership. Renew your current plan or switch after expiry.")
                size: Theme.fontNote
                color: PreferenceSurface.muted
                wrapMode: Text.Wrap
            }
        }
    }

    component Heading: Label { weight: Font.DemiBold; color: PreferenceSurface.ink }
    component Benefit: Row {
        id: benefit

        property alias text: line.text
        property color tone

        width: parent.width
        spacing: Theme.spaceXs

        Icon { name: "check"; size: Theme.fontBody; color: benefit.tone }
        Label { id: line; width: benefit.width - 20; size: Theme.fontNote; color: PreferenceSurface.ink; wrapMode: Text.Wrap }
    }
}
