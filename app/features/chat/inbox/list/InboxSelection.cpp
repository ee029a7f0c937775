#include "features/chat/inbox/list/InboxSelection.h"

#include "core/i18n/AppLocalizations.h"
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
    const bool clears = isAllSelected();
    ids_.clear();
    if (!clears)
        std::ranges::transform(rows_.rows(), std::back_inserter(ids_), &InboxRow::key);
    emit changed();
}

void InboxSelection::markAsRead()
{
    for (const auto& id : std::exchange(ids_, {})) {
        // Toggling a conversation that is read already would mark it unread.
        if (const auto chat = chats_.find(id); chat && chat->unreadCount > 0)
            chats_.toggleUnread(id);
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
    for (const auto& id : std::exchange(ids_, {}))
        chats_.hideChatFromServer(id);
    leave();
}

void InboxSelection::leave()
{
    ids_.clear();
    mode_.set(false);
    emit changed();
}

} // namespace jorvex
