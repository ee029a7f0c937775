import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Screenshot
import Jorvex.Theme
import Jorvex.Views

// Marks a screenshot up.
Rectangle {
    id: dialog

    readonly property MarkupSheet sheet: editor.sheet
    readonly property bool locked: editor.busy || sheet.dragging

    implicitWidth: 1400
    implicitHeight: 960
    radius: Theme.radiusXl
    color: Theme.menu
    Accessible.role: Accessible.Dialog
    Accessible.ignored: !visible
    Accessible.name: Texts.get("screenshot")

    ScreenshotEditorState { id: editor }
    Shadow { radius: dialog.radius; blur: 20 }

    Row {
        id: edges

        readonly property string corners: Texts.pick("圆角", "圓角", "Corners")
        readonly property string shadow: Texts.pick("阴影", "陰影", "Shadow")

        anchors { top: parent.top; topMargin: Theme.spaceL; horizontalCenter: parent.horizontalCenter }
        spacing: Theme.spaceM
        enabled: !dialog.locked

        Label {
            // Wide enough for the largest radius, so that the slider stays put while it moves.
            width: Math.max(implicitWidth, widest.implicitWidth)
            height: 32
            text: edges.corners + " " + Math.round(dialog.sheet.radius)

            Label { id: widest; visible: false; text: edges.corners + " 64" }
        }
        Slider {
            height: 32
            to: 64
            stepSize: 2
            value: dialog.sheet.radius
            Accessible.name: edges.corners
            onMoved: dialog.sheet.radius = value
        }
        Label { height: 32; leftPadding: Theme.spaceL; text: edges.shadow }
        Toggle {
            objectName: "screenshot-shadow"
            y: 4
            selected: dialog.sheet.shadow
            Accessible.name: edges.shadow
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
        Label { anchors.centerIn: parent; visible: editor.loadFailed; text: Texts.pick("无法加载截图", "無法載入截圖", "Could not load the screenshot") }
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
                        { action: ScreenshotEditorState.Pin, icon: "push_pin", tip: Texts.pick("贴屏（右键关闭）", "貼到螢幕（右鍵關閉）", "Pin to Screen (right-click closes)") },
                        { action: ScreenshotEditorState.Text, icon: "translate", tip: Texts.pick("提取文字 / 翻译", "擷取文字 / 翻譯", "Extract Text / Translate") },
                        { action: ScreenshotEditorState.Forward, icon: "forward", tip: Texts.pick("转发截图", "轉發截圖", "Forward Screenshot") },
                        { action: ScreenshotEditorState.Clipboard, icon: "content_copy", tip: Texts.pick("复制截图", "複製截圖", "Copy Screenshot") },
                        { action: ScreenshotEditorState.Disk, icon: "save_alt", tip: Texts.pick("另存为", "另存新檔", "Save As") }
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
                    text: Texts.get("cancel")
                    size: Theme.fontBody
                    textColor: Theme.secondaryText
                    enabled: !editor.busy
                    onClicked: Nav.close()
                }
                FilledButton {
                    id: draft
                    height: 36
                    text: Texts.pick("放入输入框", "放入輸入框", "Add to Message")
                    size: Theme.fontBody
                    focus: true
                    enabled: dialog.sheet.loaded && !dialog.locked
                    onClicked: editor.finish(ScreenshotEditorState.Draft)
                }
            }
        }
    }
}
