import QtQuick
import Jorvex.I18n
import Jorvex.Messages
import Jorvex.Profile
import Jorvex.Theme
import Jorvex.Views

// A keyword search over the private chat with one person.
Rectangle {
    id: page

    property string chatId
    property string name

    color: ProfileStyle.page

    SearchMessagesPageState { id: search }

    PageBar { id: bar; width: parent.width; title: Texts.get("search_messages") }
    SearchField {
        id: field

        objectName: "messageQuery"
        anchors { top: bar.bottom; topMargin: Theme.spaceS; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 2 * Theme.spaceL, 560)
        height: 38
        focus: true
        fill: ProfileStyle.section
        placeholderText: search.hint
        onTextEdited: search.search(text)
        Keys.onDownPressed: list.itemAtIndex(0)?.forceActiveFocus(Qt.TabFocusReason)
    }
    AsyncList {
        id: list

        objectName: "messageHits"
        anchors { top: field.bottom; topMargin: Theme.spaceM; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: field.width
        spacing: Theme.spaceM
        bottomMargin: Theme.spaceL
        source: search.hits
        delegate: Pressable {
            id: hit

            required property messageHit row

            width: list.width
            height: Math.max(48, excerpt.height + 2 * Theme.spaceM)
            radius: Theme.radiusL
            color: ProfileStyle.section
            text: row.text
            onClicked: search.open(row.id)

            Label {
                id: excerpt

                anchors { left: parent.left; right: time.left; margins: Theme.spaceL }
                y: Theme.spaceM
                text: hit.row.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                id: time

                anchors { right: parent.right; rightMargin: Theme.spaceL; top: excerpt.top }
                text: hit.row.time
                size: Theme.fontSmall
                color: ProfileStyle.secondary
            }
        }
    }
    Column {
        anchors.centerIn: list
        visible: !search.hits.loading && search.hits.count === 0
        spacing: Theme.spaceM

        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "search"; size: 64; color: Theme.faintText }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: field.text.length > 0 ? Texts.pick("未找到相关消息", "找不到相關訊息", "No related messages found")
                                        : Texts.pick("输入关键词搜索消息", "輸入關鍵字搜尋訊息", "Enter keywords to search messages")
            color: Theme.secondaryText
        }
    }
}
