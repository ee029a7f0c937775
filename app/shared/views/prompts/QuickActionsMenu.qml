import QtQuick
import Jorvex.I18n
import Jorvex.Router

// A menu under the button that opened it, with an optional second page of extra actions.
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

    MenuCard {
        actions: [...(menu.showsExtra ? menu.extra : menu.actions), ...menu.pageSwitch]
        rowHeight: 50
        ruled: true
        width: Math.min(Math.max(164, implicitWidth), menu.width - 16)
        height: Math.min(implicitHeight, menu.height - y - 8)
        x: Math.round(Math.max(8, Math.min(menu.anchor.right, menu.width - 8) - width))
        y: Math.round(Math.max(4, Math.min(menu.anchor.bottom, menu.height - 60)))
        onChosen: key => key ? Nav.close(key) : menu.showsExtra = !menu.showsExtra
    }
}
