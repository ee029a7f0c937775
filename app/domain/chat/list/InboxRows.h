#pragma once

#include "domain/chat/list/ChatFolders.h"
#include "domain/chat/list/UtilityPins.h"

namespace jorvex {

/// One line of the inbox: a conversation, or else a utility row.
struct InboxRow {
    Q_GADGET
    QML_VALUE_TYPE(inboxRow)
    Q_PROPERTY(QString key READ key CONSTANT)
    /// "chat", "fileAssistant" or "bulletin".
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(jorvex::ChatItem chat READ item CONSTANT)
    Q_PROPERTY(QString typingText MEMBER typingText CONSTANT)

public:
    ChatRef chat;
    InboxUtilityRow utility = InboxUtilityRow::fileAssistant;
    QString typingText;

    /// A conversation's id; a utility row's key can be no conversation's.
    QString key() const { return chat ? chat->id : '/' + kind(); }
    QString kind() const { return chat ? "chat" : utilityRowName(utility); }
    ChatItem item() const { return chat ? *chat : ChatItem(); }
    bool is(InboxUtilityRow row) const { return !chat && utility == row; }

    bool operator==(const InboxRow&) const = default;
};

} // namespace jorvex

Q_DECLARE_TYPEINFO(jorvex::InboxRow, Q_RELOCATABLE_TYPE);

namespace jorvex {

/// All that decides, besides the conversations themselves, which rows the inbox shows and where.
struct InboxLayout {
    /// By default a folder without conditions.
    ChatFolder folder;
    bool includeFileAssistant = false;
    QDateTime fileAssistantLatestAt;
    bool includeBulletin = false;
    QDateTime bulletinTime;
    /// The one pinned last stands first, above the pinned conversations.
    QList<InboxUtilityRow> pinnedUtilityRows;
    /// The official support chat: unless pinned, it heads the unpinned conversations.
    QString leadingChatId;

    bool operator==(const InboxLayout&) const = default;
};

/// The rows in display order, given the conversations in theirs. Utility rows stand among the unpinned
/// conversations by their time.
QList<InboxRow> inboxRows(const QList<ChatRef>& chats, const InboxLayout& layout);

} // namespace jorvex
