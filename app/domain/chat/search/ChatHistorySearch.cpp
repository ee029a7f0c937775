#include "domain/chat/search/ChatHistorySearch.h"

#include "core/utils/Log.h"
#include "domain/chat/search/SearchMatching.h"

namespace jorvex {

Task<QList<HistoryHit>> ChatHistorySearch::search(QString query, QList<ChatRef> inbox, CancelToken cancel)
{
    query = query.trimmed();
    QList<HistoryHit> hits;
    if (query.isEmpty() || inbox.isEmpty())
        co_return hits;
    // A later row of the same conversation stands for it.
    QHash<QString, ChatRef> chats;
    for (const auto& chat : inbox)
        chats.insert(chat->id, chat);
    const auto chatIds = chats.keys();
    // The store offers only the system lines and call records that show the query as this account reads
    // them, so that a page is not filled with lines that cannot match.
    const auto shows = [query, account = account_](qint64 type, const QString& content) {
        const auto text = searchableMessageText({.type = MsgType(type), .content = content}, account);
        return text && matchSpan(*text, query);
    };

    // Page after page until the hits are all there or every stored message was looked at; each page is
    // read off the UI thread.
    std::optional<SearchCursor> next = SearchCursor();
    while (next && !cancel.isCancelled() && hits.size() < hitLimit) {
        SearchPage page;
        try {
            page = co_await store_.search(query, chatIds, *next, shows);
        } catch (const StoreError& error) {
            // A failed search has found what it found by then, and goes no further.
            logLine("Search") << "Failed to search the local store:" << error.what();
            co_return hits;
        }
        if (cancel.isCancelled())
            break;
        next = page.next;
        for (const auto& message : page.messages) {
            const auto text = searchableMessageText(message, account_);
            const auto chat = chats.value(message.chatId);
            if (!text || !chat || !matchSpan(*text, query))
                continue;
            hits.append({*chat, message.id, message.senderName, message.createdAt, *text});
            if (hits.size() == hitLimit)
                break;
        }
    }
    co_return hits;
}

} // namespace jorvex
