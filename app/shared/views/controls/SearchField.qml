import QtQuick
import Jorvex.I18n
import Jorvex.Theme

TextField {
    id: field

    implicitHeight: 34
    size: Theme.fontBody
    radius: Theme.radiusM
    inset: 9
    iconName: "search"
    placeholderText: Texts.get("search")
    trailing: IconButton {
        width: 26
        height: 26
        visible: field.length > 0
        iconName: "cancel"
        iconSize: 16
        iconColor: Theme.secondaryText
        tip: Texts.get("clear")
        onClicked: {
            field.clear();
            field.textEdited();
        }
    }
}
