import QtQuick
import Jorvex.ChatTools
import Jorvex.I18n
import Jorvex.People
import Jorvex.Theme
import Jorvex.Views

// One line of global search: a section's title, or a conversation, contact or message to open.
Loader {
    id: result

    required property globalSearchRow row
    // Whether the row is its list's one Tab stop.
    property bool tabStop: false
    readonly property Item focusTarget: row.kind !== "section" ? item as Item : null

    signal chosen(string key)

    sourceComponent: row.kind === "section" ? sectionTitle : entry

    Component {
        id: sectionTitle
        Label {
            leftPadding: Theme.spaceXl
            topPadding: Theme.spaceL
            bottomPadding: Theme.spaceXs
            text: result.row.title
            size: Theme.fontSmall
            color: Theme.secondaryText
        }
    }
    Component {
        id: entry
        Pressable {
            id: tile
            readonly property bool isMessage: result.row.kind === "message"
            height: Math.max(result.row.kind === "self" ? 58 : 64, lines.height + Theme.spaceXl)
            text: result.row.title
            // A message by the conversation, whose it is, what it says and when, as the row shows them.
            Accessible.name: !isMessage ? text
                : TextTools.spoken([result.row.title !== result.row.sender ? result.row.title : "", result.row.sender,
                                    result.row.before + result.row.match + result.row.after, result.row.time], Texts.language)
            focusPolicy: result.tabStop ? Qt.TabFocus : Qt.NoFocus
            // The row fills the list, which clips: the ring lies just inside.
            focusOutset: -2
            onClicked: result.chosen(result.row.key)

            AvatarView {
                id: face
                x: Theme.spaceXl
                anchors.verticalCenter: parent.verticalCenter
                size: result.row.kind === "self" ? 42 : 44
                name: result.row.title
                avatar: result.row.avatar
                colorSeed: result.row.colorSeed
                premiumType: result.row.premiumType
                Accessible.ignored: true
            }
            Column {
                id: lines
                anchors { left: face.right; leftMargin: Theme.spaceL; right: parent.right; rightMargin: Theme.spaceXl; verticalCenter: parent.verticalCenter }
                spacing: Theme.spaceTiny

                Item {
                    width: parent.width
                    height: title.height
                    Row {
                        width: parent.width - (when.visible ? when.width + Theme.spaceM : 0)
                        spacing: Theme.spaceXs
                        ColoredNameView {
                            id: title
                            width: Math.min(implicitWidth, parent.width - (badge.visible ? 22 : 0))
                            name: result.row.title
                            nicknameColor: result.row.nicknameColor
                            premiumType: result.row.premiumType
                            size: Theme.fontSubtitle
                            weight: Font.Medium
                            color: Theme.text
                        }
                        EmojiStatusBadge { id: badge; visible: result.row.emojiStatus !== ""; emoji: result.row.emojiStatus; size: 18 }
                    }
                    Label {
                        id: when
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        visible: tile.isMessage
                        text: result.row.time
                        size: Theme.fontSmall
                        color: Theme.secondaryText
                    }
                }
                Label {
                    width: parent.width
                    visible: !tile.isMessage && result.row.detail !== ""
                    text: result.row.detail
                    size: Theme.fontNote
                    color: Theme.secondaryText
                    maximumLineCount: 1
                }
                Text {
                    objectName: "globalSearchExcerpt"
                    width: parent.width
                    visible: tile.isMessage
                    // Built from escaped pieces only.
                    textFormat: Text.StyledText
                    text: (result.row.sender !== "" ? "<font color='" + Theme.text + "'>" + Links.plainMarkup(result.row.sender + ": ") + "</font>" : "")
                          + Links.plainMarkup(result.row.before)
                          + (result.row.match !== "" ? "<font color='" + Theme.accentText + "'><b>" + Links.plainMarkup(result.row.match) + "</b></font>" : "")
                          + Links.plainMarkup(result.row.after)
                    font.pixelSize: Theme.fontNote
                    color: Theme.secondaryText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: (result.row.sender !== "" ? result.row.sender + ": " : "") + result.row.before
                                     + result.row.match + result.row.after
                    Accessible.ignored: !visible
                }
            }
        }
    }
}
