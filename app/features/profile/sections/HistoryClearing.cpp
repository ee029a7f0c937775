#include "features/profile/sections/HistoryClearing.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/api/ChatService.h"
#include "core/utils/Log.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/timeline/Timeline.h"

namespace jorvex {

Task<bool> HistoryClearing::clear(QString chatId, bool forBoth)
{
    auto& chats = chatServiceProvider();
    const auto response =
        co_await (forBoth ? chats.clearChatHistoryForBoth(chatId) : chats.clearChatHistory(chatId));
    if (!response.isSuccess()) {
        AppSnackBar::plain(localizeServerMessage(response.message, {"清空失败", "清空失敗", "Clear failed"}));
        co_return false;
    }
    try {
        co_await timelinesProvider().of(chatId).clear();
    } catch (const std::exception& error) {
        logLine("ChatHistory") << "Clear history error:" << error.what();
        AppSnackBar::plain(
            pickText("清空失败，请重试", "清空失敗，請重試", "Clear failed, please try again"));
        co_return false;
    }
    AppSnackBar::plain(localized(forBoth ? "chat_history_cleared_for_both" : "chat_history_cleared"));
    co_await chatListProvider().loader().loadFromServer(true);
    co_return true;
}

} // namespace jorvex
