/*
 * Searches one private chat and opens a hit at its message in that chat. Each search() takes a new
 * ticket, and fetch() drops an answer whose ticket is no longer current, so a slow earlier search
 * cannot overwrite a later one.
 */
#include "features/profile/SearchMessagesPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/services/api/MessageService.h"

namespace jorvex {

QString SearchMessagesPageState::hint() const
{
    const auto name = argument("name");
    return pickText("在与 " + name + " 的对话中搜索", "在與 " + name + " 的對話中搜尋",
                    "Search in your chat with " + name);
}

void SearchMessagesPageState::search(const QString& text)
{
    // Taken even for a blank keyword, so that clearing the field also discards a search still
    // under way.
    const auto ticket = searches_.next();
    hits_.assign({});
    const auto keyword = text.trimmed();
    if (keyword.isEmpty()) {
        hits_.setLoaded();
        return;
    }
    hits_.setLoading();
    fetch(keyword, ticket);
}

// The keyword is held by value because the coroutine outlives the call that started it.
Task<> SearchMessagesPageState::fetch(QString keyword, Generation::Ticket ticket)
{
    const auto response = co_await messageServiceProvider().searchMessages(argument("chatId"), keyword);
    if (!searches_.isCurrent(ticket))
        co_return;
    // A failed search reads as one that found nothing.
    QList<MessageHit> hits;
    if (response.isSuccess() && response.data)
        for (const auto& item : response.data->list)
            hits.append(MessageHit::from(item, localized("user")));
    hits_.assign(hits);
    hits_.setLoaded();
}

void SearchMessagesPageState::open(const QString& messageId)
{
    router().push(makeAddress({"chat", argument("chatId")},
                              {{"name", argument("name")}, {"type", "private"}, {"messageId", messageId}}));
}

} // namespace jorvex
