import QtQuick
import Jorvex.Call
import Jorvex.Theme
import Jorvex.Views

// A labelled round control of the call screens. With `danger` and not `compact` it is the red pill.
Item {
    id: control

    property string icon
    property string label
    property bool active: false
    property bool danger: false
    property bool compact: false
    property bool toggle: false
    property bool interactive: true
    property string hint
    property string semanticLabel
    readonly property bool effective: interactive && enabled

    signal tapped()

    // The pill keeps clear of its neighbours, which in a video call's row stand without a gap, and sits on
    // the line of their shapes.
    readonly property real shapeHeight: compact ? 48 : 42
    implicitWidth: danger && !compact ? pill.implicitWidth + 2 * Theme.spaceM : compact ? 50 : 60
    implicitHeight: danger && !compact ? (shapeHeight + pill.implicitHeight) / 2 : column.implicitHeight

    CallStageAction {
        id: pill
        objectName: control.objectName + "Button"
        anchors.horizontalCenter: parent.horizontalCenter
        y: (control.shapeHeight - height) / 2
        visible: control.danger && !control.compact
        text: control.label
        enabled: control.effective
        onClicked: control.tapped()
    }
    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !pill.visible
        spacing: 6

        Pressable {
            id: shape
            objectName: control.objectName + "Button"
            anchors.horizontalCenter: parent.horizontalCenter
            width: control.compact ? 48 : 60
            height: control.shapeHeight
            radius: height / 2
            enabled: control.effective
            tip: control.hint !== "" && !control.effective ? control.hint : control.label
            color: control.danger ? CallStyle.danger : control.active ? CallStyle.activeControl
                : control.compact ? CallStyle.compactControl : CallStyle.control
            borderColor: control.danger || control.active ? "transparent" : CallStyle.controlOutline
            checkable: false
            Accessible.name: control.semanticLabel !== "" ? control.semanticLabel : control.label
            Accessible.description: control.hint
            accessibleCheckable: control.toggle && !control.danger
            accessibleChecked: control.toggle && !control.danger && control.active
            onClicked: control.tapped()

            Shadow {
                visible: control.danger
                radius: shape.radius
                blur: 14
                offset: 2
                color: CallStyle.dangerGlow
            }
            Behavior on width { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
            contentItem: Icon {
                name: control.icon
                size: control.compact ? Theme.fontTitleLarge : 25
                color: control.active && !control.danger ? CallStyle.activeIcon : CallStyle.text
                opacity: control.effective || control.danger || control.active ? 1 : 0.34
            }
        }
        Label {
            visible: !control.compact
            width: 72
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: control.label
            size: Theme.fontSmall
            color: CallStyle.text
            opacity: control.effective ? 0.9 : 0.45
            elide: Text.ElideRight
        }
    }
}
