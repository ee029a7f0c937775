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

MessageHit toHit(const SearchMessageItem& item)
{
    auto hit = MessageHit::from(item, pickText("未知用户", "未知用户", "Unknown user"));
    hit.senderName = firstNonBlank({contactListProvider().remarkOf(item.senderId), hit.senderName});
    return hit;
}

} // namespace

QString ChatSearchMessagesPageState::hint() const
{
    if (opensChat()) {
        const auto name = argument("chatName");
        return pickText("在与 " + name + " 的对话中搜索", "在與 " + name + " 的對話中搜尋",
                        "Search in your chat with " + name);
    }
    return pickText("在 %1 中搜索", "在 %1 中搜索", "Search in %1")
        .arg(publicDisplayName(argument("chatName"), pickText("当前会话", "当前会话", "Current chat")));
}

void ChatSearchMessagesPageState::search(const QString& query)
{
    queries_.next();
    if (query.trimmed().isEmpty()) {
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
    const auto ticket = queries_.current();
    const auto response = co_await messageServiceProvider().searchMessages(argument("chatId"), query);
    if (!queries_.isCurrent(ticket))
        co_return;

    QList<MessageHit> hits;
    if (response.isSuccess() && response.data)
        std::ranges::transform(response.data->list, std::back_inserter(hits), toHit);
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
        close(messageId);
        return;
    }
    router().push(
        makeAddress({"chat", argument("chatId")},
                    {{"name", argument("chatName")}, {"type", "private"}, {"messageId", messageId}}));
}

} // namespace jorvex
