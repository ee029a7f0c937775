import QtQuick
import Jorvex.I18n
import Jorvex.Media
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Viewer
import Jorvex.Views

// One picture on black that can be zoomed, dragged away and swiped. A click closes its page.
Item {
    id: surface

    // Both as the `source` of a Picture; the placeholder is a small copy that shows until the image is there.
    property var image
    property var placeholder
    property bool cache: true
    // Shown in place of the image.
    property Component child
    property size imageSize
    property string retryLabel: Texts.pick("图片加载失败，点击重试", "圖片載入失敗，點擊重試", "Image unavailable. Tap to retry")
    readonly property alias zoom: gestures.zoom

    signal step(int delta)
    signal actionsRequested

    PhotoGestures {
        id: gestures
        viewport: Qt.size(surface.width, surface.height)
        image: surface.image
        imageSize: picture.status === Picture.Ready ? picture.naturalSize : surface.imageSize
        onDismissed: surface.Nav.close()
        onSwiped: delta => surface.step(delta)
    }

    Rectangle { anchors.fill: parent; color: Theme.shade; opacity: 1 - 0.5 * stage.leaving }
    Item {
        id: stage

        readonly property real leaving: Math.min(1, Math.abs(y) / 300)

        width: surface.width
        height: surface.height
        y: gestures.drag
        scale: 1 - 0.25 * leaving
        Behavior on y {
            enabled: !mouse.pressed
            NumberAnimation { duration: 160; easing.type: Easing.OutQuad }
        }

        Item {
            x: gestures.offset.x
            y: gestures.offset.y
            width: stage.width
            height: stage.height
            scale: gestures.zoom
            transformOrigin: Item.TopLeft

            Picture {
                id: standIn
                anchors.fill: parent
                visible: picture.status !== Picture.Ready
                source: surface.child ? "" : surface.placeholder
                cache: surface.cache
                fit: Picture.Contain
                variants: false
                decodeSize: Viewers.placeholderSize
            }
            Picture {
                id: picture
                objectName: "photo"
                Accessible.role: Accessible.Graphic
                Accessible.ignored: !visible
                Accessible.name: Texts.get("photo")
                anchors.fill: parent
                source: surface.child ? "" : surface.image
                cache: surface.cache
                fit: Picture.Contain
                fullSize: true
            }
            MouseArea {
                id: mouse

                function place(event: var): point {
                    return mapToItem(surface, event.x, event.y);
                }

                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                cursorShape: gestures.zoom === 1 ? Qt.ArrowCursor : pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                onPressed: event => event.button === Qt.RightButton ? surface.actionsRequested() : gestures.press(place(event))
                onPositionChanged: event => gestures.move(place(event))
                onReleased: event => gestures.release(place(event))
                onCanceled: gestures.cancel()
                onDoubleClicked: event => { if (event.button === Qt.LeftButton) gestures.toggleZoom(place(event)); }
                onPressAndHold: if (gestures.hold()) surface.actionsRequested()
                onWheel: event => gestures.wheel(place(event), event.angleDelta.y)
            }
            Loader { anchors.fill: parent; sourceComponent: surface.child }
        }
    }
    PinchHandler {
        property real appliedScale: 1

        target: null
        onActiveChanged: appliedScale = 1
        onActiveScaleChanged: {
            if (active)
                gestures.zoomAround(centroid.position, activeScale / appliedScale);
            appliedScale = activeScale;
        }
    }

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        y: standIn.hasImage || picture.hasImage ? surface.height - 36 : surface.height / 2

        Spinner { anchors.centerIn: parent; visible: picture.status === Picture.Loading; size: 18; color: Theme.onFill }
        TextButton {
            anchors.centerIn: parent
            visible: picture.status === Picture.Error
            iconName: "refresh"
            text: surface.retryLabel
            textColor: Theme.onFill
            color: ViewerStyle.roomAction
            onClicked: picture.reload()
        }
    }
    Row {
        anchors { right: parent.right; bottom: parent.bottom; margins: Theme.spaceXl }
        visible: gestures.isLong
        spacing: Theme.spaceXs

        RoomMediaAction {
            iconName: "remove"
            tip: Texts.pick("缩小", "縮小", "Zoom out")
            onClicked: gestures.zoomAround(Qt.point(surface.width / 2, surface.height / 2), 2 / 3)
        }
        RoomMediaAction {
            iconName: "add"
            tip: Texts.pick("放大", "放大", "Zoom in")
            onClicked: gestures.zoomAround(Qt.point(surface.width / 2, surface.height / 2), 1.5)
        }
    }
}
