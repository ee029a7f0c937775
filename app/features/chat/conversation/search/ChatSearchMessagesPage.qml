import QtQuick
import Jorvex.Conversation
import Jorvex.I18n
import Jorvex.Messages
import Jorvex.People
import Jorvex.Router
import Jorvex.Theme
import Jorvex.Views

PageScaffold {
    title: Texts.get("search_messages")
    bar.color: Theme.background

    ChatSearchMessagesPageState { id: search }

    SearchField {
        id: field

        objectName: "messageQuery"
        x: 16
        y: 6
        width: parent.width - 32
        height: 38
        focus: true
        fill: ConversationStyle.searchField
        placeholderText: search.hint
        onTextEdited: search.search(text)
        Keys.onDownPressed: list.focusRow(0, 1)
    }
    AsyncList {
        id: list

        objectName: "messageHits"
        anchors { fill: parent; topMargin: field.y + field.height + 12 }
        spacing: Theme.spaceM
        bottomMargin: Theme.spaceL
        source: search.hits
        emptyIcon: "search"
        emptyTitle: search.emptyTitle(field.text.trim() !== "", Texts.language)
        onRetry: search.search(field.text)
        // One Tab stop: the arrow keys, Home and End walk the messages found.
        walksRows: true
        delegate: Item {
            id: hit

            required property messageHit row
            required property int index
            readonly property bool tabStop: index === list.stop
            readonly property Item focusTarget: card

            width: list.width
            height: card.height
            onTabStopChanged: if (!tabStop) list.letGo(card)

            Pressable {
                id: card

                x: 16
                width: parent.width - 32
                height: Math.max(64, excerpt.y + excerpt.height + 10)
                radius: Theme.radiusL
                color: Theme.card
                text: hit.row.text
                // Whose message, what it says and when, as the card shows them.
                Accessible.name: TextTools.spoken([hit.row.senderName, hit.row.text, hit.row.time], Texts.language)
                focusPolicy: hit.tabStop ? Qt.TabFocus : Qt.NoFocus
                onClicked: search.choose(hit.row.id)

                AvatarView { x: 12; y: 12; name: hit.row.senderName; avatar: hit.row.senderAvatar }
                Label {
                    id: sender

                    x: 64
                    y: 10
                    width: time.x - x - 8
                    text: hit.row.senderName
                    size: Theme.fontBodyLarge
                    weight: Font.Medium
                    maximumLineCount: 1
                }
                Label {
                    id: time

                    anchors { right: parent.right; rightMargin: 14; baseline: sender.baseline }
                    text: hit.row.time
                    size: Theme.fontSmall
                    color: Theme.secondaryText
                }
                Label {
                    id: excerpt

                    x: sender.x
                    y: sender.y + sender.height + 2
                    width: parent.width - x - 14
                    text: hit.row.text
                    color: Theme.secondaryText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
            }
        }
    }
}
