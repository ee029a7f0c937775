import QtQuick
import Jorvex.Router
import Jorvex.Screenshot
import Jorvex.Theme
import Jorvex.Views

// Marks a screenshot up. Its texts are Simplified Chinese in every interface language.
Rectangle {
    id: dialog

    readonly property MarkupSheet sheet: editor.sheet
    readonly property bool locked: editor.busy || sheet.dragging

    implicitWidth: 1400
    implicitHeight: 960
    radius: Theme.radiusXl
    color: Theme.menu
    Accessible.role: Accessible.Dialog
    Accessible.name: "截图"

    ScreenshotEditorState { id: editor }
    Shadow { radius: dialog.radius; blur: 20 }

    Row {
        id: edges
        anchors { top: parent.top; topMargin: Theme.spaceL; horizontalCenter: parent.horizontalCenter }
        spacing: Theme.spaceM
        enabled: !dialog.locked

        Label { width: 52; height: 32; text: "圆角 " + Math.round(dialog.sheet.radius) }
        Slider {
            height: 32
            to: 64
            stepSize: 2
            value: dialog.sheet.radius
            Accessible.name: "圆角"
            onMoved: dialog.sheet.radius = value
        }
        Label { height: 32; leftPadding: Theme.spaceL; text: "阴影" }
        Toggle {
            objectName: "screenshot-shadow"
            y: 4
            selected: dialog.sheet.shadow
            Accessible.name: "阴影"
            onClicked: dialog.sheet.shadow = !selected
        }
    }

    Rectangle {
        anchors { top: edges.bottom; bottom: status.top; left: parent.left; right: parent.right }
        anchors { topMargin: Theme.spaceM; leftMargin: Theme.spaceL; rightMargin: Theme.spaceL }
        radius: Theme.radiusMl
        color: ScreenshotStyle.editorBackground

        MarkupCanvas {
            objectName: "screenshot-canvas"
            anchors.fill: parent
            sheet: dialog.sheet
            visible: dialog.sheet.loaded
            enabled: !editor.busy
        }
        Spinner { anchors.centerIn: parent; visible: !dialog.sheet.loaded && !editor.loadFailed }
        Label { anchors.centerIn: parent; visible: editor.loadFailed; text: "无法加载截图" }
    }

    // It keeps its room while empty, so that the picture never moves under a stroke.
    Label {
        id: status
        objectName: "screenshot-status"
        anchors { bottom: buttons.top; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 24
        height: 28
        text: editor.status
        size: Theme.fontNote
        horizontalAlignment: Text.AlignHCenter
    }

    Flow {
        id: buttons
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: Theme.spaceL }

        MarkupTools {
            id: tools
            editor: editor
            enabled: !dialog.locked
        }
        Item {
            readonly property real room: buttons.width - tools.width

            width: room >= exports.width ? room : buttons.width
            height: exports.height

            Row {
                id: exports
                anchors.right: parent.right
                spacing: Theme.spaceTiny

                Repeater {
                    model: [
                        { action: ScreenshotEditorState.Pin, icon: "push_pin", tip: "贴屏（右键关闭）" },
                        { action: ScreenshotEditorState.Text, icon: "translate", tip: "提取文字 / 翻译" },
                        { action: ScreenshotEditorState.Forward, icon: "forward", tip: "转发截图" },
                        { action: ScreenshotEditorState.Clipboard, icon: "content_copy", tip: "复制截图" },
                        { action: ScreenshotEditorState.Disk, icon: "save_alt", tip: "另存为" }
                    ]

                    IconButton {
                        required property var modelData

                        iconName: modelData.icon
                        iconSize: Theme.fontTitleLarge
                        tip: modelData.tip
                        enabled: draft.enabled
                        onClicked: editor.finish(modelData.action)
                    }
                }
                TextButton {
                    height: 36
                    text: "取消"
                    size: Theme.fontBody
                    textColor: Theme.secondaryText
                    enabled: !editor.busy
                    onClicked: Nav.close()
                }
                FilledButton {
                    id: draft
                    height: 36
                    text: "放入输入框"
                    size: Theme.fontBody
                    focus: true
                    enabled: dialog.sheet.loaded && !dialog.locked
                    onClicked: editor.finish(ScreenshotEditorState.Draft)
                }
            }
        }
    }
}
