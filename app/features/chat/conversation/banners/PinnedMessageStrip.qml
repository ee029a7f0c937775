import QtQuick
import Jorvex.Conversation
import Jorvex.I18n
import Jorvex.Theme
import Jorvex.Views

// The first pinned message and how many there are.
Banner {
    id: strip

    required property PinnedMessages pins

    objectName: "pinnedStrip"
    text: Texts.get("pinned_messages")
    color: ConversationStyle.pinnedStrip
    lineColor: ConversationStyle.pinnedStripLine
    iconName: "push_pin"
    iconColor: Theme.accentText
    onClicked: pins.showList()
    trailing: [
        Label { height: 28; text: strip.pins.entries.count; size: Theme.fontNote; color: Theme.secondaryText },
        Icon { width: 28; height: 28; name: "expand_more"; size: Theme.fontTitleLarge; color: Theme.secondaryText }
    ]

    Label { anchors.fill: parent; text: strip.pins.firstLabel; size: Theme.fontNote; clip: true }
}
