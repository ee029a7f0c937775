/*
 * Builds the inbox's rows in layers: the folder's chats, then the utility rows by time, then the
 * pinned utility rows on top, and last the leading chat. Each step searches the list that the
 * previous one left, so their order matters. InboxModel::raise applies the same placing rules to a
 * single row and has to agree with them.
 */
#include "domain/chat/list/InboxRows.h"

#include <algorithm>

namespace jorvex {
namespace {

// Yields the list's size when nothing matches, which serves as "not found" or as the end to insert
// at.
qsizetype firstWhere(const QList<InboxRow>& rows, const auto& condition)
{
    return std::ranges::find_if(rows, condition) - rows.begin();
}

/// Inserts a utility row above the first unpinned row that is older than it.
void insertByTime(QList<InboxRow>& rows, InboxUtilityRow utility, const InboxLayout& layout)
{
    const bool isAssistant = utility == InboxUtilityRow::fileAssistant;
    const auto time = isAssistant ? layout.fileAssistantLatestAt : layout.bulletinTime;
    const auto standsBelow = [&](const InboxRow& row) {
        if (row.chat && row.chat->isPinned)
            return false;
        // A row without a chat is the file assistant here, as it is inserted before the bulletin.
        const auto other = row.chat ? row.chat->lastMessageTime : layout.fileAssistantLatestAt;
        // On equal times the assistant goes above a chat, while the bulletin goes below it.
        return !other.isValid() || other < time || (isAssistant && other == time);
    };
    rows.insert(time.isValid() ? firstWhere(rows, standsBelow) : rows.size(), {.utility = utility});
}

} // namespace

QList<InboxRow> inboxRows(const QList<ChatRef>& chats, const InboxLayout& layout)
{
    QList<InboxRow> rows;
    for (const auto& chat : FolderNotifier::filterChats(layout.folder, chats))
        rows.append({.chat = chat});
    if (layout.includeFileAssistant)
        insertByTime(rows, InboxUtilityRow::fileAssistant, layout);
    if (layout.includeBulletin)
        insertByTime(rows, InboxUtilityRow::bulletin, layout);

    // Each goes to the front in turn, so assistant then bulletin ends with the bulletin first.
    for (const auto utility : layout.pinnedUtilityRows) {
        const auto position = firstWhere(rows, [&](const InboxRow& row) { return row.is(utility); });
        if (position < rows.size())
            rows.move(position, 0);
    }

    const auto isUnpinnedChat = [](const InboxRow& row) { return row.chat && !row.chat->isPinned; };
    const auto leading = firstWhere(rows, [&](const InboxRow& row) {
        return isUnpinnedChat(row) && row.chat->id == layout.leadingChatId;
    });
    // Once the leading chat is found, the second search finds at least that same row.
    if (leading < rows.size())
        rows.move(leading, firstWhere(rows, isUnpinnedChat));
    return rows;
}

} // namespace jorvex
