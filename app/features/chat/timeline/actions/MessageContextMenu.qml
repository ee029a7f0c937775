import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Timeline
import Jorvex.Views

// The menu of a message, at the pointer. Its one destructive entry, Delete, takes a second click.
Rectangle {
    id: menu

    property point position
    property var actions: []
    property bool confirming: false
    readonly property var deletion: actions.find(action => action.destructive)

    objectName: "messageMenu"
    color: TimelineStyle.menuBorder

    MenuCard {
        id: card

        objectName: "messageMenuCard"
        title: Texts.get("message")
        width: Math.max(Texts.language === 2 ? 190 : 148, implicitWidth)
        height: Math.min(implicitHeight, menu.height - 20)
        x: Math.round(Math.max(10, Math.min(menu.position.x, menu.width - width - 10)))
        y: Math.round(Math.max(10, Math.min(menu.position.y, menu.height - height - 10)))
        rowHeight: 32
        actions: menu.actions
        relabelled: menu.confirming ? ({ [menu.deletion.key]: `${Texts.get("confirm")} ${Texts.get("delete")}` }) : ({})
        onChosen: key => key === menu.deletion.key && !menu.confirming ? menu.confirming = true : Nav.close(key)

        NumberAnimation on scale { from: 0.8; to: 1; duration: 180; easing.type: Easing.OutBack }
    }
}
