import QtQuick
import Jorvex.I18n
import Jorvex.Router

// A menu under the button that opened it, or above it where the window leaves no room below, with an optional
// second page of extra actions.
Item {
    id: menu

    property rect anchor
    property var actions: []
    property var extra: []
    property string moreLabel
    property bool showsExtra: false

    readonly property var pageSwitch: extra.length === 0 ? []
        : showsExtra ? [{ key: "", icon: "chevron_left", label: Texts.get("back") }]
                     : [{ key: "", icon: "more_horiz", label: moreLabel }]

    Keys.onEscapePressed: showsExtra ? showsExtra = false : Nav.close()

    // From the window's right edge to the menu's: it keeps 8 from that edge and room for a menu on its left.
    readonly property real rightOffset:
        Math.min(Math.max(width - anchor.right, 8), Math.max(8, width - 172))

    MenuCard {
        objectName: "quickActions"
        actions: [...(menu.showsExtra ? menu.extra : menu.actions), ...menu.pageSwitch]
        rowHeight: 50
        ruled: true
        width: Math.round(Math.max(0, Math.min(164, menu.width - menu.rightOffset - 8)))
        readonly property real below: Math.max(menu.anchor.bottom, 4)
        readonly property real above: menu.anchor.top - implicitHeight

        height: Math.max(0, Math.min(implicitHeight, menu.height - y - 8))
        x: Math.round(menu.width - menu.rightOffset - width)
        // Where it fits neither below nor above, as high as it must be to end 8 from the bottom.
        y: Math.round(below + implicitHeight <= menu.height - 8 ? below
                      : above >= 8 ? above : Math.max(8, menu.height - 8 - implicitHeight))
        onChosen: key => key ? Nav.close(key) : menu.showsExtra = !menu.showsExtra
    }
}
