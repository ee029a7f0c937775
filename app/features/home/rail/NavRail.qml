pragma ComponentBehavior: Bound
import QtQuick
import Jorvex.Home
import Jorvex.I18n
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

Rectangle {
    id: rail

    objectName: "rail"
    width: 48
    color: HomeStyle.rail

    NavRailState { id: nav }

    Pressable {
        id: user
        objectName: "ownAvatar"
        x: 6
        y: 12
        width: 36
        height: 36
        radius: Theme.radiusXs
        tip: nav.userName
        onClicked: nav.choose(NavRailState.Me)

        AvatarView {
            name: nav.userName
            avatar: nav.userAvatar
            colorSeed: nav.userId
            size: 36
            selected: nav.current === NavRailState.Me || user.visualFocus
            Accessible.ignored: true
        }
    }
    ScrollColumn {
        id: destinations

        // In a low window, say at twice the scale on a laptop's screen, the items give up some of their room
        // rather than the last being cut by the window's edge; only in a lower one still does the list scroll.
        readonly property int shown: 2 + [nav.showsPortal, nav.showsDiscover, nav.showsMoments].filter(Boolean).length
        readonly property real itemHeight: Math.max(44, Math.min(58, Math.floor((height - (shown - 1) * spacing) / shown)))

        anchors { top: user.bottom; topMargin: Theme.spaceL; bottom: connection.top }
        width: rail.width
        spacing: Theme.spaceTiny

        NavRailItem {
            height: destinations.itemHeight
            rail: nav
            destination: NavRailState.Messages
            tip: Texts.get("messages")
            iconName: selected ? "chat_bubble" : "chat_bubble_outline"
            count: nav.unreadCount
        }
        NavRailItem {
            height: destinations.itemHeight
            rail: nav
            destination: NavRailState.Contacts
            tip: Texts.get("nav_address_book")
            iconName: selected ? "people" : "people_outline"
            count: nav.requestCount
        }
        NavRailItem {
            visible: nav.showsPortal
            height: destinations.itemHeight
            rail: nav
            destination: NavRailState.Portal
            tip: nav.portalTitle
            iconName: "language"
            picture: nav.showsPortal ? nav.portalIcon : ""
        }
        NavRailItem {
            visible: nav.showsDiscover
            height: destinations.itemHeight
            rail: nav
            destination: NavRailState.Discover
            tip: Texts.get("tab_discover")
            iconName: "explore"
        }
        NavRailItem {
            visible: nav.showsMoments
            height: destinations.itemHeight
            rail: nav
            destination: NavRailState.Moments
            tip: Texts.get("nav_circle")
            iconName: "camera"
        }
    }
    MouseArea {
        id: connection
        objectName: "connection"

        readonly property string tip: nav.connectionTip

        anchors.bottom: me.top
        width: rail.width
        height: 24
        hoverEnabled: true
        Accessible.role: Accessible.Indicator
        Accessible.ignored: !visible
        Accessible.name: tip
        onContainsMouseChanged: containsMouse ? Tips.offer(connection, tip) : Tips.withdraw(connection)
        onTipChanged: Tips.follow(connection, tip)

        Rectangle { anchors.centerIn: parent; width: 8; height: 8; radius: Theme.radiusXs; color: nav.connectionColor }
    }
    NavRailItem {
        id: me
        anchors { bottom: parent.bottom; bottomMargin: Theme.spaceS }
        rail: nav
        destination: NavRailState.Me
        tip: Texts.get("nav_self")
        iconName: selected ? "person" : "person_outline"
    }
}
