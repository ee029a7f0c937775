pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the Me menu, the profile cards and the about page.
QtObject {
    readonly property color editButton: "#13764C"
    readonly property color profileCard: Theme.pick("white", "#1C1C1E")
    readonly property color profileCardShadow: "#12000000"
    readonly property color profileName: Theme.pick("#111827", "white")
    readonly property color onlineChip: "#1A2BD17E"
    readonly property color onlineDot: "#2BD17E"
    readonly property color online: "#34C77B"
    readonly property color qrButton: Theme.pick("#E6F7EF", "#14FFFFFF")
    readonly property color profileDetail: "#8A94A6"
    readonly property color copyIcon: "#B6BAC4"
    readonly property color profileCanvas: Theme.pick("#F7F8FA", "black")
    readonly property color userSecondary: Theme.pick("#666666", "#B3FFFFFF")
    readonly property color aboutVersion: Theme.pick("#73000000", "#8AFFFFFF")
    readonly property color aboutNote: Theme.pick("#8A000000", "#B3FFFFFF")
    readonly property color aboutSeparator: Theme.pick("#42000000", "#3DFFFFFF")
    readonly property color menuCanvas: Theme.pick("#EDEDED", "black")
    readonly property color walletAccent: Theme.pick("#079761", "#4BDB9C")
    readonly property color membershipAccent: Theme.pick("#C67A0C", "#FFC563")
    readonly property color qrAccent: Theme.pick("#7456CE", "#B0A0FF")
    readonly property color shareAccent: Theme.pick("#078797", "#57D4DD")
    readonly property color settingsAccent: Theme.pick("#607892", "#B3C3D5")
    readonly property color entryAccent: Theme.pick("#2577DA", "#74BAFF")
    readonly property color entrySelected: Theme.pick("#DDF3E9", "#25483B")
    readonly property color entryText: Theme.pick("#222222", "white")
    readonly property color entryArrow: Theme.pick("#B2B5B8", "#99FFFFFF")
    readonly property color signOut: "#EA5B57"
    readonly property color versionNote: Theme.pick("#61000000", "#61FFFFFF")
    readonly property color phoneWarning: "#EF6C00"
    readonly property color productName: Theme.pick("#000000", "#FFFFFF")
    // The premium card of the profile page, by plan.
    readonly property var premiumYearly: ["#111827", "#7C2D12", "#F59E0B"]
    readonly property var premiumQuarterly: ["#1E1B4B", "#4338CA", "#06B6D4"]
    readonly property var premiumMonthly: ["#0F172A", "#312E81", "#7C3AED"]
    readonly property color usernameFree: "#4FAE4E"
    readonly property color usernameTaken: "#E53935"
    readonly property color danger: "#E53935"
    readonly property color endAll: "#E99917"
    readonly property color devicesCanvas: Theme.pick("#F4F5F6", "black")
    readonly property color loginCanvas: Theme.pick("#F6F7FB", "#0E0E0E")
    readonly property color loginCard: Theme.pick("white", "#1C1C1E")
    readonly property color loginTile: Theme.pick("#F6F7FB", "#0AFFFFFF")
    readonly property color loginIcon: "#238659"
    readonly property color loginIconBack: "#1F238659"
    // The QR card is white in both themes, so that any camera reads it.
    readonly property color qrCanvas: Theme.pick("white", "black")
    readonly property color qrBand: "#343340"
    readonly property color qrCard: "white"
    readonly property color qrCardBorder: "#ECECEC"
    readonly property color qrName: "#333333"
    readonly property color qrDetail: "#888888"
    readonly property color qrCaption: "#909090"
    readonly property color vipGold: "#E6A33D"
    readonly property color vipCardStart: "#2C2A29"
    readonly property color vipCardEnd: "#4C3B1D"
    readonly property color vipStatus: "#FFDFA0"
    readonly property color vipButtonText: "black"
    readonly property var vipTiers: Theme.dark ? ["#E6A33D", "#54DD90", "#FF7379", "#91AAFF"] : ["#B87811", "#07884A", "#D01820", "#294BCE"]

    function vipTier(index: int): color {
        return vipTiers[index % 4];
    }
}
