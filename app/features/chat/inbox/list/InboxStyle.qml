pragma Singleton
import QtQuick
import Jorvex.Theme

// The colours of the inbox: its rows, folders, swipe actions and previews.
QtObject {
    readonly property color plain: Theme.pick("#FFFFFF", "#1A2029")
    readonly property color pinned: Theme.pick("#E8F0EC", "#2C3832")
    readonly property color selected: Theme.pick("#DCECE4", "#39443F")
    readonly property color selectedAndPinned: Theme.pick("#CCE2D7", "#3B5146")
    readonly property color name: Theme.pick("#1B1D1F", "#F2F4F7")
    readonly property color muted: Theme.pick("#888888", "#B0B8C7")
    readonly property color line: Theme.pick("#12000000", "#12FFFFFF")
    readonly property color field: Theme.pick("#F1F3F4", "#262D38")
    readonly property color unread: "#EF4046"

    readonly property color chosenFolder: Theme.pick("#DDF1E7", "#0E1116")
    readonly property color previewShadow: "#4D000000"
    readonly property color previewBarrier: "#33000000"
    readonly property color previewEmpty: Theme.pick("#FFFFFF", "#B3FFFFFF")
    readonly property color previewSheet: Theme.pick("#FAFBFB", "#17191C")
    readonly property color previewOnline: "#4FAE4E"
    readonly property color previewBubbleShade: "#8A000000"
    readonly property color mobileMuted: Theme.pick("#A5A5A5", "#B0B8C7")
    readonly property color mutedBadge: "#BDBDBD"
    readonly property color unreadBadge: "#FF4545"
    readonly property color alertHalo: "#38F44336"
    readonly property color alertDot: "#F44336"
    readonly property color mutedUnread: "#80868F"
    readonly property color kindIcon: Theme.pick("#06834E", "#70E5AF")
    readonly property color channelTagText: "#0088CC"
    readonly property color tagTextOnDark: "#5C9BFF"
    readonly property color groupTag: Theme.pick("#E3F2E8", "#253F78")
    readonly property color channelTag: Theme.pick("#E3EFFB", "#203C55")
    readonly property color swipeRead: "#238659"
    readonly property color swipeMute: "#FF9500"
    readonly property color swipePin: "#8E8E93"
    readonly property color swipeDelete: "#FF3B30"

    function rowColor(isSelected: bool, isPinned: bool): color {
        return isSelected ? (isPinned ? selectedAndPinned : selected) : isPinned ? pinned : plain;
    }
}
