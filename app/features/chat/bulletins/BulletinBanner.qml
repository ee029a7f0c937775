import QtQuick
import Jorvex.Bulletins
import Jorvex.Theme
import Jorvex.Views

// The service's one-line notice. It hides itself while there is none.
Pressable {
    id: strip

    property bool allowed: true
    readonly property color ink: BulletinStyle.bannerInk

    objectName: "bulletinBanner"
    implicitHeight: 36
    visible: allowed && banner.text !== ""
    color: BulletinStyle.bannerStrip
    text: banner.text
    onClicked: banner.open()

    BulletinBannerState { id: banner }

    Icon { x: 9; anchors.verticalCenter: parent.verticalCenter; name: "campaign"; size: Theme.fontTitle; color: strip.ink }
    AnnouncementTicker {
        anchors { fill: parent; leftMargin: 33; rightMargin: banner.hasLink ? 26 : 8 }
        text: banner.text
        color: strip.ink
        Accessible.ignored: true
    }
    Icon {
        anchors { right: parent.right; rightMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
        visible: banner.hasLink
        name: "chevron_right"
        size: Theme.fontTitle
        color: strip.ink
    }
}
