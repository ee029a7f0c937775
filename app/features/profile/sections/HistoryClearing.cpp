/*
 * Clears a conversation in a fixed order: the server's copy, then the stored rows, then a reload
 * of the chat list. The two-argument form only fills in the default texts and hands over to the
 * other, which does the work. A failed request or a failed local clearing ends the run there with
 * one message and false.
 */
#include "features/profile/sections/HistoryClearing.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/api/ChatService.h"
#include "core/utils/Log.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/timeline/Timelines.h"

namespace jorvex {

Task<bool> HistoryClearing::clear(QString chatId, bool forBoth)
{
    return clear(
        std::move(chatId), forBoth,
        {.cleared = localized(forBoth ? "chat_history_cleared_for_both" : "chat_history_cleared"),
         .failed = pickText("清空失败，请重试", "清空失敗，請重試", "Clear failed, please try again"),
         .refused = {"清空失败", "清空失敗", "Clear failed"}});
}

Task<bool> HistoryClearing::clear(QString chatId, bool forBoth, Wording wording)
{
    auto& chats = chatServiceProvider();
    const auto response =
        co_await (forBoth ? chats.clearChatHistoryForBoth(chatId) : chats.clearChatHistory(chatId));
    // Tested before isSuccess(), so that a failure on the client's own side gets the fixed text
    // and its message never goes through localizeServerMessage().
    if (response.code == clientFailureCode) {
        AppSnackBar::plain(wording.failed);
        co_return false;
    }
    if (!response.isSuccess()) {
        AppSnackBar::plain(localizeServerMessage(response.message, wording.refused));
        co_return false;
    }
    // The server has already cleared its copy by now, so false from here does not mean that the
    // history still exists there.
    try {
        co_await timelinesProvider().of(chatId).clear();
    } catch (const std::exception& error) {
        logLine("ChatHistory") << "Clear history error:" << error.what();
        AppSnackBar::plain(wording.failed);
        co_return false;
    }
    AppSnackBar::plain(wording.cleared);
    co_await chatListProvider().loader().loadFromServer(true);
    co_return true;
}

} // namespace jorvex
