/*
 * Keeps the ids chosen in edit mode in step with the listed rows and applies the two bulk actions
 * to them. Both actions take the ids out of the member before acting and then leave edit mode.
 */
#include "features/chat/inbox/list/InboxSelection.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

Task<bool> confirmRemoval(const QString& title, const QString& message)
{
    return confirm({title, message, localized("delete"), true});
}

InboxSelection::InboxSelection(ChatListNotifier& chats, ChatEditMode& mode, const InboxModel& rows)
    : chats_(chats), mode_(mode), rows_(rows)
{
    connect(&mode_, &ChatEditMode::changed, this, &InboxSelection::changed);
    connect(&rows_, &ListModelBase::countChanged, this, &InboxSelection::dropVanished);
}

void InboxSelection::dropVanished()
{
    if (ids_.isEmpty())
        return;
    // A row that has left the list must not stay chosen, or the count and the actions would
    // include something the user cannot see.
    ids_.removeIf([this](const QString& id) { return !rows_.contains(id); });
    emit changed();
}

void InboxSelection::toggle(const QString& chatId)
{
    if (!ids_.removeOne(chatId))
        ids_.append(chatId);
    emit changed();
}

void InboxSelection::toggleAll()
{
    // Has to be read before the ids are cleared, since it compares their count with the rows.
    const bool clears = isAllSelected();
    ids_.clear();
    if (!clears)
        std::ranges::transform(rows_.rows(), std::back_inserter(ids_), &InboxRow::key);
    emit changed();
}

void InboxSelection::markAsRead()
{
    // The loop runs over a list of its own, so `dropVanished` cannot alter it if the rows change
    // meanwhile.
    for (const auto& id : std::exchange(ids_, {})) {
        // Toggling a conversation that is read already would mark it unread.
        if (const auto chat = chats_.find(id); chat && chat->unreadCount > 0)
            chats_.actions().toggleUnread(id);
    }
    leave();
}

Task<> InboxSelection::removeIfConfirmed()
{
    if (!co_await confirmRemoval(
            pickText("移除 %1 个会话？", "移除 %1 個對話？", "Remove %1 chats?").arg(count()),
            pickText("仅从列表移除，保留聊天记录。", "僅從清單移除，保留聊天記錄。",
                     "Remove from the list and keep chat history.")))
        co_return;
    // All requests are made before the first is awaited, so edit mode ends without waiting for the
    // answers.
    QList<Task<bool>> hidings;
    for (const auto& id : std::exchange(ids_, {}))
        hidings.append(chats_.actions().hide(id));
    leave();
    // A refused row stays in the list, which alone would not tell the user that it was asked to go.
    int kept = 0;
    for (const auto& hiding : hidings)
        kept += (co_await hiding) ? 0 : 1;
    if (kept > 0)
        AppSnackBar::plain(pickText("%1 个会话未能移除，请重试", "%1 個對話未能移除，請重試",
                                    "%1 chat(s) could not be removed. Please try again.")
                               .arg(kept));
}

void InboxSelection::leave()
{
    ids_.clear();
    mode_.set(false);
    emit changed();
}

} // namespace jorvex
