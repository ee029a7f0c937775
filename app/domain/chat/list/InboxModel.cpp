/*
 * Keeps the visible inbox in step with ChatRows, the typing tracker and the layout. A change to
 * one row is handled as one replacement and at most two moves when the order allows it; otherwise
 * inboxRows computes the whole list again. Both ways must end in the same order. Rows are matched
 * by pointer, so the model has to take in each new version of a listed chat.
 */
#include "domain/chat/list/InboxModel.h"

namespace jorvex {

InboxModel::InboxModel(const ChatRows& chats, const TypingTracker& typing, QObject* parent)
    : ListModel(&InboxRow::key, parent), chats_(chats), typing_(typing)
{
    connect(&chats, &ChatRows::rearranged, this, &InboxModel::layOut);
    connect(&chats, &ChatRows::rowChanged, this, &InboxModel::followRow);
    connect(&typing, &TypingTracker::changed, this, &InboxModel::followTyping);
    layOut();
}

void InboxModel::setLayout(const InboxLayout& layout)
{
    if (std::exchange(layout_, layout) != layout)
        layOut();
}

void InboxModel::layOut()
{
    auto wanted = inboxRows(chats_.all(), layout_);
    for (auto& row : wanted) {
        if (row.chat)
            row.typingText = typing_.line(*row.chat);
    }
    assign(std::move(wanted));
}

void InboxModel::followRow(const ChatRef& before, const ChatRef& after, bool raised)
{
    const bool shown = layout_.folder.matches(*after);
    if (!shown && !contains(after->id))
        return;
    // The model still holds the earlier version, so that is the one to look for.
    const int position = positionOf(before);
    // A utility row stands above the first chat older than it, so a chat that stood below one may have held
    // it in place: raising that chat alone would leave the utility row too high.
    const bool keepsOrder = raised ? isNewerThanUtilities(*before) && isNewerThanUtilities(*after)
                                   : before->lastMessageTime == after->lastMessageTime;
    // A chat of 10:00 below a bulletin of 10:05 is laid out anew when a message of 10:10 raises
    // it, since it was not newer than the bulletin before.
    if (!shown || position < 0 || !keepsOrder) {
        layOut();
        return;
    }
    // Must precede raise(), which reads the chat from the model and compares it with the current
    // version in ChatRows.
    replace(position, {.chat = after, .typingText = typing_.line(*after)});
    if (raised)
        raise(position);
}

void InboxModel::followTyping(const QString& chatId)
{
    const auto chat = chats_.find(chatId);
    if (const int position = positionOf(chat); position >= 0)
        replace(position, {.chat = chat, .typingText = typing_.line(*chat)});
}

void InboxModel::raise(int position)
{
    const auto chat = at(position).chat;
    const auto staysAbove = [&](const InboxRow& row) {
        return row.chat ? row.chat->isPinned && !chat->isPinned
                        : layout_.pinnedUtilityRows.contains(row.utility);
    };
    // Stops at the raised chat's own row at the latest, so it cannot run past the end.
    int head = 0;
    while (staysAbove(at(head)))
        ++head;

    const auto leading = chat->isPinned ? nullptr : chats_.find(layout_.leadingChatId);
    // A leading chat that is pinned stands before head and is left alone, as is one that is not
    // listed.
    if (const int from = positionOf(leading); leading != chat && from >= head) {
        move(from, head++);
        // With head 1, the raised chat at 3 and the leading one at 5, the first move pushes the
        // raised chat to 4, and it then goes to 2.
        position += position < from ? 1 : 0;
    }
    move(position, head);
}

int InboxModel::positionOf(const ChatRef& chat) const
{
    if (!chat || !contains(chat->id))
        return -1;
    const auto found = std::ranges::find(rows(), chat, &InboxRow::chat);
    return found == rows().end() ? -1 : int(found - rows().begin());
}

// A utility row without a time stands last and holds no chat in place, so it is no obstacle; an
// equal time is.
bool InboxModel::isNewerThanUtilities(const ChatItem& chat) const
{
    const auto isNewerThan = [&](const QDateTime& time) {
        return !time.isValid() || time < chat.lastMessageTime;
    };
    return isNewerThan(layout_.fileAssistantLatestAt) && isNewerThan(layout_.bulletinTime);
}

} // namespace jorvex
