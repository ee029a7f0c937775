import QtQuick
import Jorvex.Router

// A menu at the pointer, kept inside the window.
Item {
    id: menu

    property point position
    property alias actions: card.actions

    MenuCard {
        id: card
        width: Math.min(implicitWidth, menu.width - 16)
        height: Math.min(implicitHeight, menu.height - 16)
        x: Math.round(Math.max(8, Math.min(menu.position.x, menu.width - width - 8)))
        y: Math.round(Math.max(8, Math.min(menu.position.y, menu.height - height - 8)))
        onChosen: key => Nav.close(key)
    }
}
