import QtQuick
import Jorvex.Screenshot
import Jorvex.Theme
import Jorvex.Views

// The eight tools, their colour and width, and undo and redo.
Row {
    id: tools

    required property ScreenshotEditorState editor
    readonly property MarkupSheet sheet: editor.sheet

    function offer(button: Item, choices) {
        editor.chooseStyle(button.mapToItem(null, Qt.rect(0, 0, button.width, button.height)), choices);
    }

    spacing: Theme.spaceTiny

    Repeater {
        // In the order of Tool.
        model: [
            { icon: "edit", tip: "画笔" }, { icon: "crop_square", tip: "矩形" },
            { icon: "radio_button_unchecked", tip: "椭圆" }, { icon: "north_east", tip: "箭头" },
            { icon: "title", tip: "文字" }, { icon: "rectangle", tip: "遮盖" },
            { icon: "grid_on", tip: "马赛克" }, { icon: "crop", tip: "裁剪" }
        ]

        IconButton {
            required property var modelData
            required property int index
            readonly property bool chosen: tools.sheet.tool === index

            iconName: modelData.icon
            iconSize: Theme.fontTitleLarge
            iconColor: chosen ? Theme.accentText : Theme.text
            color: chosen ? Theme.fade(Theme.accentText, 0.15) : "transparent"
            radius: Theme.radiusM
            tip: modelData.tip
            Accessible.checked: chosen
            onClicked: tools.sheet.tool = index
        }
    }
    IconButton {
        id: colors
        tip: "颜色"
        onClicked: tools.offer(colors, ScreenshotStyle.markupColors.map(color => ({ color })))

        Swatch { anchors.centerIn: parent; color: tools.sheet.color }
    }
    IconButton {
        id: widths
        iconName: "line_weight"
        iconSize: Theme.fontTitleLarge
        tip: "粗细"
        onClicked: tools.offer(widths, [2, 3, 6, 10].map(strokeWidth => ({ strokeWidth })))
    }
    IconButton {
        iconName: "undo"
        iconSize: Theme.fontTitleLarge
        tip: "撤销"
        enabled: tools.sheet.canUndo
        onClicked: tools.sheet.undo()
    }
    IconButton {
        iconName: "redo"
        iconSize: Theme.fontTitleLarge
        tip: "重做"
        enabled: tools.sheet.canRedo
        onClicked: tools.sheet.redo()
    }
}
