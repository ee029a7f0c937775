import QtQuick
import Jorvex.I18n
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

// The text found in a screenshot. It closes with "copy", or with the language to translate it into.
DialogFrame {
    property alias text: recognized.source

    implicitWidth: 480
    title: Texts.pick("提取文字", "擷取文字", "Text in the Screenshot")

    SelectableText {
        id: recognized
        objectName: "recognized-text"
        width: parent.width
        linked: false
    }
    Divider { width: parent.width; color: Theme.outline }
    Label {
        width: parent.width
        text: Texts.pick("点击翻译会在浏览器打开 Google 翻译，并向其发送以上文字（不含图片）。敏感内容请勿发送。",
                          "點擊翻譯會在瀏覽器開啟 Google 翻譯，並向其傳送以上文字（不含圖片）。敏感內容請勿傳送。",
                          "Translating opens Google Translate in your browser and sends it the text above (not the picture). Do not send anything sensitive.")
        size: Theme.fontSmall
        color: Theme.secondaryText
        wrapMode: Text.Wrap
    }

    buttons: [
        TextButton { text: Texts.get("close"); textColor: Theme.secondaryText; onClicked: Nav.close() },
        TextButton { text: Texts.pick("复制文字", "複製文字", "Copy Text"); onClicked: Nav.close("copy") },
        TextButton { text: Texts.pick("译为中文", "譯為中文", "To Chinese"); onClicked: Nav.close("zh-CN") },
        TextButton { text: Texts.pick("译为英文", "譯為英文", "To English"); onClicked: Nav.close("en") }
    ]
}
