/*
 * Carries out what the user does to one row, both in ChatRows and on the server. Unread and mute
 * change the row first and correct it after the answer, pin and hide wait for the answer, and
 * delete clears the local side before it asks. Other edits can run during each wait, so rows are
 * addressed by id afterwards, and an id that is gone by then is ignored.
 */
#include "domain/chat/list/ChatRowActions.h"

#include "core/network/ServerMessages.h"
#include "core/utils/Log.h"
#include "domain/chat/list/ChatActionError.h"

namespace jorvex {
namespace {

constexpr int pinLimitCode = 4091;
constexpr int badRequestCode = 400;

// The refusal is recognised in two forms: by its own code, or by the general code together with
// the server's text.
bool isPinLimit(const ApiFailure& failure)
{
    return failure.code == pinLimitCode ||
           (failure.code == badRequestCode && failure.message.contains("会话置顶数量已达上限"));
}

} // namespace

ChatRowActions::ChatRowActions(ChatRows& rows, ChatService& service, const ChatRepository& store)
    : rows_(rows), service_(service), store_(store)
{
}

Task<> ChatRowActions::toggleUnread(QString chatId)
{
    const auto before = rows_.find(chatId);
    if (!before)
        co_return;
    // Undone as a difference, so that messages which arrive meanwhile stay counted.
    const int difference = before->unreadCount <= 0 ? 1 - before->unreadCount : -before->unreadCount;
    // With 5 unread the difference is -5 and the row shows 0; if 2 more arrive before a refusal,
    // undoing gives 2 + 5 = 7. With none unread the difference is 1, and undoing stops at 0 if the
    // row was read meanwhile.
    rows_.update(chatId, [&](ChatItem& chat) { chat.unreadCount += difference; });
    if (!(co_await service_.toggleUnread(chatId)).isSuccess())
        rows_.update(chatId,
                     [&](ChatItem& chat) { chat.unreadCount = std::max(chat.unreadCount - difference, 0); });
}

// Overlapping toggles share one entry, and the last answer settles the row. Two toggles of an
// unmuted chat, the first accepted and the second refused, leave it muted.
Task<> ChatRowActions::toggleMute(QString chatId)
{
    const auto before = rows_.find(chatId);
    if (!before)
        co_return;
    // Read from the row only while no toggle is pending; later the row shows a state that the
    // server has not confirmed.
    if (!mutesInFlight_.contains(chatId))
        mutesInFlight_.insert(chatId, {.confirmed = before->isMuted});
    ++mutesInFlight_[chatId].requests;
    rows_.update(chatId, [](ChatItem& chat) { chat.isMuted = !chat.isMuted; });

    const auto response = co_await service_.toggleMuteChat(chatId);
    // Looked up again after the wait, because an insert for another chat may have moved the hash's
    // entries.
    auto& pending = mutesInFlight_[chatId];
    if (response.isSuccess())
        pending.confirmed = !pending.confirmed;
    if (--pending.requests == 0) {
        const bool muted = mutesInFlight_.take(chatId).confirmed;
        rows_.update(chatId, [&](ChatItem& chat) { chat.isMuted = muted; });
    }
}

Task<> ChatRowActions::togglePin(QString chatId)
{
    if (!rows_.find(chatId) || pinsInFlight_.contains(chatId))
        co_return;
    pinsInFlight_.insert(chatId);
    const auto response = co_await service_.togglePin(chatId);
    // Cleared before either throw below, or a refused pin would block later attempts on this chat.
    pinsInFlight_.remove(chatId);

    if (isPinLimit(response.failure()))
        throw ConversationPinLimitException();
    if (!response.isSuccess() || !response.data)
        throw ChatActionError(localizeServerMessage(response.message, {.en = "Pin action failed"}));
    rows_.setPinned(chatId, *response.data);
}

Task<bool> ChatRowActions::hide(QString chatId)
{
    const bool hidden = (co_await service_.hideChat(chatId)).isSuccess();
    if (hidden)
        rows_.remove(chatId);
    co_return hidden;
}

Task<bool> ChatRowActions::deleteChat(QString chatId)
{
    rows_.remove(chatId);
    emit chatDeleted(chatId);
    // A failure of the local store is logged and does not keep the server from being asked.
    try {
        co_await store_.remove(chatId);
        logLine("ChatProvider") << "已清空聊天" << chatId << "的本地记录";
    } catch (const StoreError& error) {
        logLine("ChatProvider") << "删除本地消息失败:" << error.what();
    }
    const auto response = co_await service_.hideChat(chatId);
    if (!response.isSuccess())
        logLine("ChatProvider") << "通知后端隐藏聊天失败:" << response.code;
    co_return response.isSuccess();
}

} // namespace jorvex
