import QtQuick
import Jorvex.Screenshot
import Jorvex.I18n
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
            { icon: "edit", tip: Texts.pick("画笔", "畫筆", "Pen") },
            { icon: "crop_square", tip: Texts.pick("矩形", "矩形", "Rectangle") },
            { icon: "radio_button_unchecked", tip: Texts.pick("椭圆", "橢圓", "Ellipse") },
            { icon: "north_east", tip: Texts.pick("箭头", "箭頭", "Arrow") },
            { icon: "title", tip: Texts.pick("文字", "文字", "Text") },
            { icon: "rectangle", tip: Texts.pick("遮盖", "遮蓋", "Cover") },
            { icon: "grid_on", tip: Texts.pick("马赛克", "馬賽克", "Mosaic") },
            { icon: "crop", tip: Texts.pick("裁剪", "裁剪", "Crop") }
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
            accessibleCheckable: true
            accessibleChecked: chosen
            onClicked: tools.sheet.tool = index
        }
    }
    IconButton {
        id: colors
        tip: Texts.pick("颜色", "顏色", "Color")
        onClicked: tools.offer(colors, ScreenshotStyle.markupColors.map(color => ({ color })))

        Swatch { anchors.centerIn: parent; color: tools.sheet.color }
    }
    IconButton {
        id: widths
        iconName: "line_weight"
        iconSize: Theme.fontTitleLarge
        tip: Texts.pick("粗细", "粗細", "Line width")
        onClicked: tools.offer(widths, [2, 3, 6, 10].map(strokeWidth => ({ strokeWidth })))
    }
    IconButton {
        iconName: "undo"
        iconSize: Theme.fontTitleLarge
        tip: Texts.pick("撤销", "復原", "Undo")
        enabled: tools.sheet.canUndo
        onClicked: tools.sheet.undo()
    }
    IconButton {
        iconName: "redo"
        iconSize: Theme.fontTitleLarge
        tip: Texts.pick("重做", "重做", "Redo")
        enabled: tools.sheet.canRedo
        onClicked: tools.sheet.redo()
    }
}
