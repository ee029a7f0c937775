import QtQuick
import QtQuick.Templates as T
import Jorvex.Theme
import Jorvex.Views

// Anything that can be clicked: it lights up under the pointer, takes Tab, Space and Enter, and has a name.
T.AbstractButton {
    id: control

    property real radius: 0
    property color color: "transparent"
    property color borderColor: "transparent"
    // Whether hovering and pressing tint it.
    property bool tinted: true
    property string tip
    // Where its focus ring lies: outside by default, inside (negative) where the control fills a list that clips.
    property real focusOutset: 3
    property color focusInk: KitStyle.focusRing
    // Whether it is on, for a switch or a tick: such a control is `checkable`, so that a reader is told a check
    // box, and says here what it shows, which its caller changes in `onClicked`. The toolkit's button writes its
    // own state over the reader's as it is made, as it is clicked and whenever a reader comes, where a binding
    // would stay stale until its value next changed; this one is written back after it.
    property bool accessibleCheckable: checkable
    property bool accessibleChecked: false

    function tellReader() {
        Accessible.checkable = accessibleCheckable;
        Accessible.checked = accessibleCheckable && accessibleChecked;
    }

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    checked: checkable && accessibleChecked
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible || Floats.hides(control)
    Accessible.name: text || tip
    // A greyed control does nothing when a reader presses it, as it does nothing under the pointer.
    Accessible.onPressAction: if (enabled) clicked()
    // A switch or a tick is turned over as it is by the pointer, its caller deciding.
    Accessible.onToggleAction: if (enabled) clicked()
    Accessible.onCheckableChanged: if (Accessible.checkable !== accessibleCheckable) tellReader()
    Accessible.onCheckedChanged: if (Accessible.checked !== (accessibleCheckable && accessibleChecked)) tellReader()
    onAccessibleCheckableChanged: tellReader()
    onAccessibleCheckedChanged: tellReader()
    Component.onCompleted: if (accessibleCheckable) tellReader()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onHoveredChanged: hovered ? Tips.offer(control, tip) : Tips.withdraw(control)
    onPressed: Tips.withdraw(control)
    onTipChanged: Tips.follow(control, tip)

    background: Rectangle {
        radius: control.radius
        color: !control.tinted || !control.enabled ? control.color
            : control.down ? Qt.tint(control.color, Theme.pressed)
            : control.hovered ? Qt.tint(control.color, Theme.hover) : control.color
        border.width: control.borderColor.a > 0 ? 1 : 0
        border.color: control.borderColor
    }

    FocusRing { visible: control.visualFocus; outset: control.focusOutset; cornerRadius: control.radius; ink: control.focusInk }

    HoverHandler { cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}
