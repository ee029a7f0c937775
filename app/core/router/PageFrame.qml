import QtQuick
import Jorvex.Router
import Jorvex.Theme

// Holds one page of a navigator: its barrier, its place and size, its entrance, and Escape.
FocusScope {
    id: frame

    required property string kind
    required property bool animated
    required property bool slides
    property Item view
    readonly property alias holder: holder

    readonly property bool fills: kind === "page" || kind === "popup"
    // The most of the height that a sheet takes; one that can be dragged names its own.
    readonly property real sheetShare: view?.heightShare ?? 0.9 // qmllint disable property
    property real entrance: animated ? 0 : 1
    NumberAnimation on entrance {
        running: frame.animated
        to: 1
        duration: frame.kind === "popup" ? 100 : frame.slides ? 180 : 300
        easing.type: Easing.OutCubic
    }

    anchors.fill: parent
    // A page that gives none of its controls the focus keeps it here: a reader is told of the page, by its
    // title or else by the title of its bar, rather than left at what had the focus on the page below, which
    // no longer shows. Dialogs, sheets and menus name themselves.
    Accessible.role: Accessible.Pane
    Accessible.name: (view?.title ?? "") || Nav.title // qmllint disable property
    Accessible.ignored: !visible || kind !== "page"
    Keys.onEscapePressed: event => event.accepted = Nav.back() || kind !== "page"
    // Tab from the frame goes on into the page. The frame takes no Tab of its own, and the key would
    // otherwise rise to the window, which starts again at its first control.
    Keys.onPressed: event => {
        const backwards = event.key === Qt.Key_Backtab || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier));
        if ((event.key !== Qt.Key_Tab && !backwards) || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
                || Window.activeFocusItem !== frame)
            return;
        const next = frame.nextItemInFocusChain(!backwards);
        if (next && next !== frame) {
            next.forceActiveFocus(backwards ? Qt.BacktabFocusReason : Qt.TabFocusReason);
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: !frame.fills
        color: Theme.barrier
        opacity: frame.entrance
    }

    MouseArea {
        objectName: "barrier"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: frame.kind !== "page"
        onPressed: if (frame.kind !== "page") Nav.back()
        onWheel: wheel => wheel.accepted = true
    }

    MouseArea {
        id: holder

        readonly property real rest: 1 - frame.entrance

        // A dialog or a sheet keeps clicks on itself from the barrier.
        acceptedButtons: frame.fills ? Qt.NoButton : Qt.AllButtons
        width: frame.fills ? frame.width
            : frame.kind === "sheet" ? Math.min(frame.width, 640)
            : Math.min(frame.width - 40, frame.view?.implicitWidth ?? 0)
        height: frame.fills ? frame.height
            : Math.ceil(Math.min(frame.kind === "sheet" ? frame.height * frame.sheetShare : frame.height - 48,
                                 frame.view?.implicitHeight ?? 0))
        x: Math.round((frame.width - width) / 2)
        y: frame.kind === "sheet" ? frame.height - height * frame.entrance
            : Math.round((frame.height - height) / 2 + (frame.slides && frame.kind !== "popup" ? 12 * rest : 0))
        opacity: frame.kind === "sheet" ? 1 : frame.entrance
    }

    onViewChanged: if (view) view.anchors.fill = holder
}
