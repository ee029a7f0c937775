import QtQuick
import Jorvex.I18n
import Jorvex.Theme

TextField {
    id: field

    property string clearTip: Texts.get("clear")

    // The clear button has emptied the field.
    signal cleared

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
        iconSize: Theme.fontSubtitle
        iconColor: Theme.secondaryText
        tip: field.clearTip
        onClicked: {
            field.clear();
            field.textEdited();
            field.cleared();
        }
    }
}
