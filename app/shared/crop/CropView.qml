import QtQuick
import Jorvex.Crop
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// A picture with a crop frame. Dragging or the arrow keys move the frame; its edges, the wheel, + and -
// resize it.
FocusScope {
    id: view

    property alias aspectRatio: cropper.aspectRatio
    property alias initialShare: cropper.initialShare
    property bool showsHandles: false
    readonly property alias cropper: cropper
    readonly property bool ready: cropper.status === ImageCropper.Ready

    function nudge(dx: real, dy: real) {
        cropper.grab();
        cropper.drag(0, dx, dy);
    }

    focus: true
    activeFocusOnTab: true
    Keys.onLeftPressed: nudge(-8, 0)
    Keys.onRightPressed: nudge(8, 0)
    Keys.onUpPressed: nudge(0, -8)
    Keys.onDownPressed: nudge(0, 8)
    Keys.onPressed: event => {
        if (["+", "=", "-"].includes(event.text))
            cropper.zoom(event.text === "-" ? 1 / 1.1 : 1.1);
    }

    ImageCropper {
        id: cropper
        anchors { fill: parent; margins: Theme.spaceXl }
        visible: hasImage

        Mask { width: cropper.width; height: frame.y }
        Mask { y: frame.y + frame.height; width: cropper.width; height: cropper.height - y }
        Mask { y: frame.y; width: frame.x; height: frame.height }
        Mask { x: frame.x + frame.width; y: frame.y; width: cropper.width - x; height: frame.height }
        Rectangle {
            id: frame
            objectName: "cropFrame"
            x: Math.round(cropper.frame.x)
            y: Math.round(cropper.frame.y)
            width: Math.round(cropper.frame.width)
            height: Math.round(cropper.frame.height)
            color: "transparent"
            border.color: CropStyle.hintIcon

            Repeater {
                model: view.showsHandles ? 4 : 0

                Rectangle {
                    required property int index

                    x: (index % 2) * frame.width - radius
                    y: Math.floor(index / 2) * frame.height - radius
                    width: 14
                    height: 14
                    radius: 7
                }
            }
        }
        MouseArea {
            id: pointer

            readonly property int reach: 12
            property int edges: 0
            property point pressedAt

            function findEdges(at: point) {
                const inside = mapToItem(frame, at.x, at.y);
                const side = (position, length, first, last) =>
                    Math.abs(position) < reach ? first : Math.abs(position - length) < reach ? last : 0;
                const near = inside.x > -reach && inside.y > -reach
                    && inside.x < frame.width + reach && inside.y < frame.height + reach;
                edges = !near ? 0 : side(inside.x, frame.width, Qt.LeftEdge, Qt.RightEdge)
                    | side(inside.y, frame.height, Qt.TopEdge, Qt.BottomEdge);
            }

            anchors { fill: parent; margins: -reach }
            hoverEnabled: true
            cursorShape: edges === 0 ? Qt.SizeAllCursor
                : edges === Qt.LeftEdge || edges === Qt.RightEdge ? Qt.SizeHorCursor
                : edges === Qt.TopEdge || edges === Qt.BottomEdge ? Qt.SizeVerCursor
                : !(edges & Qt.LeftEdge) === !(edges & Qt.TopEdge) ? Qt.SizeFDiagCursor : Qt.SizeBDiagCursor
            onPressed: mouse => {
                pressedAt = Qt.point(mouse.x, mouse.y);
                findEdges(pressedAt);
                cropper.grab();
            }
            onPositionChanged: mouse => pressed ? cropper.drag(edges, mouse.x - pressedAt.x, mouse.y - pressedAt.y)
                                                : findEdges(Qt.point(mouse.x, mouse.y))
            onWheel: wheel => cropper.zoom(Math.pow(1.1, wheel.angleDelta.y / 120))
        }
    }
    Label {
        anchors.centerIn: parent
        visible: cropper.status === ImageCropper.Failed
        text: Texts.get("load_failed")
        color: CropStyle.hintIcon
    }

    component Mask: Rectangle { color: CropStyle.mask }
}
