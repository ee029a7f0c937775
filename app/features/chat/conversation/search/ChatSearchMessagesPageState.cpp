/*
 * Sends the typed text to the server after a short pause and shows the hits of the latest query.
 * Each call of search() advances a generation, and fetch() compares its own ticket with it after
 * the wait, so answers that come late are dropped. The list's loading, loaded and failed states
 * tell the page what to show in place of hits.
 */
#include "features/chat/conversation/search/ChatSearchMessagesPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/services/api/MessageService.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"
#include "domain/contacts/book/ContactListNotifier.h"

namespace jorvex {
namespace {

constexpr auto typingPause = 300ms;

MessageHit toHit(const SearchMessageItem& item, const QString& unknownSender)
{
    auto hit = MessageHit::from(item, unknownSender);
    // The user's own remark for a sender wins over the name that came with the message.
    hit.senderName = firstNonBlank({contactListProvider().remarkOf(item.senderId), hit.senderName});
    return hit;
}

} // namespace

QString ChatSearchMessagesPageState::hint() const
{
    if (opensChat() && kind() == "private") {
        const auto name = argument("chatName");
        return pickText("在与 " + name + " 的对话中搜索", "在與 " + name + " 的對話中搜尋",
                        "Search in your chat with " + name);
    }
    return pickText("在 %1 中搜索", "在 %1 中搜尋", "Search in %1")
        .arg(publicDisplayName(argument("chatName"), pickText("当前会话", "目前會話", "Current chat")));
}

QString ChatSearchMessagesPageState::emptyTitle(bool typed, int language) const
{
    const auto shown = AppLanguage(language);
    const bool group = kind() == "group";
    if (typed) {
        return group ? pickText("未找到相关消息", "找不到相關訊息", "No related messages found", shown)
                     : pickText("未找到相关消息", "未找到相關訊息", "No matching messages found", shown);
    }
    return pickText("输入关键词搜索消息", group ? "輸入關鍵字搜尋訊息" : "輸入關鍵詞搜尋訊息",
                    "Enter keywords to search messages", shown);
}

void ChatSearchMessagesPageState::search(const QString& query)
{
    // Advanced before the check for empty text, so that clearing the field also discards an answer
    // still on its way.
    queries_.next();
    if (query.trimmed().isEmpty()) {
        // Without this, a query waiting in the pause would still be sent and fill the cleared
        // list.
        pause_.stop();
        hits_.assign({});
        hits_.setLoaded();
        return;
    }
    // Already during the pause, which must not read as "nothing matched".
    hits_.setLoading();
    pause_.once(typingPause, [=, this] { fetch(query); });
}

Task<> ChatSearchMessagesPageState::fetch(QString query)
{
    // Reads the generation without advancing it, since search() has done that. If "ab" was sent
    // under 1 and typing "abc" moves on to 2, the answer for "ab" is ignored.
    const auto ticket = queries_.current();
    const auto response = co_await messageServiceProvider().searchMessages(argument("chatId"), query);
    if (!queries_.isCurrent(ticket))
        co_return;

    const auto unknownSender = kind() == "private" ? pickText("未知用户", "未知用戶", "Unknown user")
                                                   : pickText("未知用户", "未知用戶", "Unknown User");
    QList<MessageHit> hits;
    if (response.isSuccess() && response.data) {
        for (const auto& item : response.data->list)
            hits.append(toHit(item, unknownSender));
    }
    // Assigned on failure too, with an empty list, so old hits do not remain beside the error.
    hits_.assign(hits);
    if (response.isSuccess())
        hits_.setLoaded();
    else
        hits_.setFailed(localizeServerMessage(
            response.message, {"搜索失败，请重试", "搜尋失敗，請重試", "Search failed. Please try again."}));
}

void ChatSearchMessagesPageState::choose(const QString& messageId)
{
    if (!opensChat()) {
        // The conversation that pushed this page receives the id as its result and jumps to the
        // message.
        close(messageId);
        return;
    }
    router().push(makeAddress({"chat", argument("chatId")},
                              {{"name", argument("chatName")}, {"type", kind()}, {"messageId", messageId}}));
}

} // namespace jorvex
