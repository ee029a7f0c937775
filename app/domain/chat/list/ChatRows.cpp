/*
 * Holds the conversations as one ordered list and one index by id, together with running totals of
 * pinned rows and unread messages. An edit copies the row, changes the copy and swaps it in
 * through unlink and link, which keep list, index and totals in step. Signals go out after the
 * swap, so listeners can read the new state.
 */
#include "domain/chat/list/ChatRows.h"

#include <map>

namespace jorvex {
namespace {

/// A row without a time is older than any row with one.
bool isOlder(const ChatItem& row, const ChatItem& other)
{
    // Of two rows without a time, neither is older.
    return other.lastMessageTime.isValid() &&
           (!row.lastMessageTime.isValid() || row.lastMessageTime < other.lastMessageTime);
}

} // namespace

// On equal times the row that stands first is kept; the result is null when there is no such chat.
ChatRef ChatRows::latestPrivateChat(const QString& userId) const
{
    ChatRef latest;
    for (const auto& row : order_) {
        if (row->isPrivateWith(userId) && (!latest || isOlder(*latest, *row)))
            latest = row;
    }
    return latest;
}

// A row whose content is unchanged keeps its old pointer, which lets the comparison at the end
// detect that nothing happened.
void ChatRows::assign(QList<ChatItem> rows)
{
    const auto previousRows = std::exchange(byId_, {});
    const auto previousOrder = std::exchange(order_, {});
    pinnedCount_ = unreadTotal_ = unmutedUnreadTotal_ = 0;
    // Rows of equal rank stay in the given order.
    std::multimap<std::pair<bool, qint64>, ChatRef, std::greater<>> ranked;
    for (auto& row : rows) {
        if (byId_.contains(row.id))
            continue;
        auto kept = previousRows.value(row.id);
        if (!kept || *kept != row)
            kept = std::make_shared<ChatItem>(std::move(row));
        // Indexed at once so that a repeated id further on is recognised; link() inserts the same
        // pointer again.
        byId_.insert(kept->id, kept);
        const auto& time = kept->lastMessageTime;
        // Pinned ranks first, then the time: a pinned row without a time, (true, 0), stands before
        // every unpinned row.
        ranked.emplace(std::pair(kept->isPinned, time.isValid() ? time.toMSecsSinceEpoch() : 0), kept);
    }
    for (const auto& [rank, row] : ranked)
        link(order_.size(), row);
    // Compares pointers, so equality means the same versions in the same places.
    if (order_ == previousOrder)
        return;
    emit rearranged();
    emit changed();
}

ChatRef ChatRows::add(const ChatItem& row)
{
    if (const auto existing = find(row.id))
        return existing;
    const ChatRef added = std::make_shared<ChatItem>(row);
    link(headOfSection(row.isPinned), added);
    emit rowWritten(added);
    emit rearranged();
    emit changed();
    return added;
}

void ChatRows::update(const QString& chatId, const Edit& edit)
{
    change(chatId, edit, false);
}

void ChatRows::updatePrivateChats(const QString& userId, const Edit& edit)
{
    // Walks a copy, because each update takes a pointer out of order_ and inserts another.
    for (const auto& row : QList(order_)) {
        if (row->isPrivateWith(userId))
            update(row->id, edit);
    }
}

void ChatRows::moveToTop(const QString& chatId, const Edit& edit)
{
    change(chatId, edit, true);
}

void ChatRows::setPinned(const QString& chatId, bool pinned)
{
    const auto before = find(chatId);
    if (!before || before->isPinned == pinned)
        return;
    const auto after = std::make_shared<ChatItem>(*before);
    after->isPinned = pinned;
    // Unlinked first, so that the pinned count no longer includes this row: with 3 pinned,
    // unpinning one starts the search at index 2.
    unlink(before);
    auto position = headOfSection(pinned);
    while (!pinned && position < order_.size() && !isOlder(*order_.at(position), *after))
        ++position;
    link(position, after);
    emit rowWritten(after);
    emit rearranged();
    emit changed();
}

void ChatRows::remove(const QString& chatId)
{
    const auto row = find(chatId);
    if (!row)
        return;
    unlink(row);
    // The pointer held here keeps the id alive after list and index have dropped the row.
    emit rowRemoved(row->id);
    emit rearranged();
    emit changed();
}

void ChatRows::change(const QString& chatId, const Edit& edit, bool raise)
{
    const auto before = find(chatId);
    if (!before)
        return;
    const auto after = std::make_shared<ChatItem>(*before);
    edit(*after);
    Q_ASSERT(after->id == before->id && after->isPinned == before->isPinned);
    // An edit without effect is silent, but a raise is reported even then, since the position may
    // change.
    if (!raise && *after == *before)
        return;
    const auto position = unlink(before);
    link(raise ? headOfSection(after->isPinned) : position, after);
    emit rowWritten(after);
    emit rowChanged(before, after, raise);
    emit changed();
}

qsizetype ChatRows::headOfSection(bool pinned) const
{
    return pinned ? 0 : pinnedCount_;
}

void ChatRows::link(qsizetype position, const ChatRef& row)
{
    order_.insert(position, row);
    byId_.insert(row->id, row);
    count(*row, +1);
}

// Searches by pointer, so it needs the version that is in the list now, not an earlier one.
qsizetype ChatRows::unlink(const ChatRef& row)
{
    const auto position = order_.indexOf(row);
    order_.removeAt(position);
    byId_.remove(row->id);
    count(*row, -1);
    return position;
}

// Both calls for a version must see the same content, or the totals drift. A muted row with 3
// unread adds 3 to the full total and 0 to the unmuted one.
void ChatRows::count(const ChatItem& row, int sign)
{
    pinnedCount_ += row.isPinned ? sign : 0;
    // Only counts above 0 count; a wider total cannot overflow, and is cut to an int when read.
    const qint64 unread = std::max(row.unreadCount, 0);
    unreadTotal_ += sign * unread;
    unmutedUnreadTotal_ += row.isMuted ? 0 : sign * unread;
}

} // namespace jorvex
