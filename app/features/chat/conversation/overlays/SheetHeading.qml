import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The top row of a sheet: an icon, the title and the close button.
Item {
    property alias iconName: symbol.name
    property alias iconColor: symbol.color
    property alias title: label.text

    width: parent.width
    height: 54

    Icon { id: symbol; x: 20; anchors.verticalCenter: parent.verticalCenter; size: Theme.fontTitleLarge; color: Theme.accentText }
    Label {
        id: label

        anchors { fill: parent; leftMargin: 50; rightMargin: 54 }
        size: Theme.fontSubtitle
        weight: Font.DemiBold
        Accessible.role: Accessible.Heading
        Accessible.ignored: !visible
    }
    IconButton {
        anchors { right: parent.right; rightMargin: Theme.spaceMl; verticalCenter: parent.verticalCenter }
        iconName: "close"
        iconSize: Theme.fontTitleLarge
        iconColor: Theme.secondaryText
        tip: Texts.get("close")
        onClicked: Nav.close()
    }
    Divider { anchors.bottom: parent.bottom; width: parent.width }
}
