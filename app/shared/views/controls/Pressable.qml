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
    // Whether Enter clicks it, as Space does. A tick in a form leaves Enter to the form, which it submits.
    property bool clicksOnEnter: true
    // A switch or a tick is `accessibleCheckable`, so that a reader is told a check box, and says in
    // `accessibleChecked` whether it is on, as it shows, which its caller changes in `onClicked`. A reader is told
    // of each change once, with the state it ends in. So the toolkit's button, which is `checkable` for the role
    // it tells, does not turn itself over as it is let go, before its caller decides: from then until it has
    // told of its release it is not checkable. Its own `checked` follows before the reader's does, since a reader
    // is told the button as checked while either says so. The toolkit also writes its own state over the
    // reader's as it is made and whenever a reader comes; that is written back after it.
    property bool accessibleCheckable: false
    property bool accessibleChecked: false
    property bool lettingGo: false

    function tellReader() {
        const on = accessibleCheckable && accessibleChecked;
        // A control that tells no check box to the toolkit (`checkable: false`) keeps its button unchecked.
        if (checkable || lettingGo)
            checked = on;
        Accessible.checkable = accessibleCheckable;
        Accessible.checked = on;
    }

    function enter(event) {
        if (clicksOnEnter)
            clicked();
        else
            event.accepted = false;
    }

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    checkable: accessibleCheckable && !lettingGo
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
    onPressedChanged: if (!pressed && accessibleCheckable) lettingGo = true
    onReleased: lettingGo = false
    onCanceled: lettingGo = false
    Keys.onReturnPressed: event => enter(event)
    Keys.onEnterPressed: event => enter(event)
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
