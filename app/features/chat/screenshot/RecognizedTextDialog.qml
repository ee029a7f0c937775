import QtQuick
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The text found in a screenshot. It closes with "copy", or with the language to translate it into.
DialogFrame {
    property alias text: recognized.source

    implicitWidth: 480
    title: "提取文字"

    SelectableText {
        id: recognized
        objectName: "recognized-text"
        width: parent.width
        linked: false
    }
    Divider { width: parent.width; color: Theme.outline }
    Label {
        width: parent.width
        text: "点击翻译会在浏览器打开 Google 翻译，并向其发送以上文字（不含图片）。敏感内容请勿发送。"
        size: Theme.fontSmall
        color: Theme.secondaryText
        wrapMode: Text.Wrap
    }

    buttons: [
        TextButton { text: "关闭"; textColor: Theme.secondaryText; onClicked: Nav.close() },
        TextButton { text: "复制文字"; onClicked: Nav.close("copy") },
        TextButton { text: "译为中文"; onClicked: Nav.close("zh-CN") },
        TextButton { text: "译为英文"; onClicked: Nav.close("en") }
    ]
}
