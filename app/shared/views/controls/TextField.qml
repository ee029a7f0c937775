import QtQuick
import QtQuick.Templates as T
import Jorvex.Theme
import Jorvex.Views

// One line of input, with an optional icon before it and `trailing` items after it.
T.TextField {
    id: field

    property string iconName
    property int size: Theme.fontBodyLarge
    property real radius: Theme.radiusMl
    // A hairline below in place of the box: the look of a form's fields, lower than a box.
    property bool underlined: false
    property color fill: underlined ? "transparent" : Theme.field
    property color borderColor: "transparent"
    property real borderWidth: 1
    property real inset: underlined ? 2 : 12
    property alias trailing: trailingRow.data
    // What a reader calls it. A field names itself here rather than by `Accessible.name`, which the toolkit
    // hides while the field hides its text.
    property string accessibleName: placeholderText

    implicitWidth: 200
    implicitHeight: underlined ? 38 : 40
    leftPadding: inset + (iconName ? icon.width + 8 : 0)
    rightPadding: trailingRow.width > 0 ? trailingRow.width + 8 : inset
    verticalAlignment: TextInput.AlignVCenter
    font: Theme.editorFont(size)
    color: Theme.text
    placeholderTextColor: underlined ? Theme.faintText : Theme.secondaryText
    selectionColor: Theme.selection
    selectedTextColor: color
    passwordCharacter: "•"
    selectByMouse: true
    Accessible.name: accessibleName
    Accessible.ignored: !visible

    background: Rectangle {
        radius: field.radius
        color: field.fill
        border.color: field.borderColor
        border.width: field.borderColor.a > 0 ? field.borderWidth : 0

        Divider {
            anchors.bottom: parent.bottom
            width: parent.width
            visible: field.underlined
            color: field.activeFocus ? Theme.accentText : Theme.outline
        }
    }

    Icon {
        id: icon
        x: field.inset
        anchors.verticalCenter: parent.verticalCenter
        name: field.iconName
        size: field.size + 4
        color: Theme.secondaryText
    }
    Label {
        anchors { fill: parent; leftMargin: field.leftPadding; rightMargin: field.rightPadding }
        visible: field.length === 0 && field.preeditText === ""
        text: field.placeholderText
        size: field.size
        color: field.placeholderTextColor
        horizontalAlignment: field.horizontalAlignment === TextInput.AlignHCenter ? Text.AlignHCenter : Text.AlignLeft
    }
    EditMenuArea { editor: field; secret: field.echoMode !== TextInput.Normal }
    // What is typed while a control in `trailing` has the focus is not the field's.
    FieldKeys { field: field }
    Row {
        id: trailingRow
        anchors { right: parent.right; rightMargin: Theme.spaceXs; verticalCenter: parent.verticalCenter }
    }
}
