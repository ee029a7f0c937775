#include "domain/chat/search/ChatHistorySearch.h"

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

    for (int offset = 0; !cancel.isCancelled() && hits.size() < hitLimit;
         offset += MessageRepository::searchPageSize) {
        const auto page = co_await store_.search(query, chatIds, offset);
        if (cancel.isCancelled())
            break;
        for (const auto& message : page) {
            const auto text = searchableMessageText(message, account_);
            const auto chat = chats.value(message.chatId);
            if (!text || !chat || !matchSpan(*text, query))
                continue;
            hits.append({*chat, message.id, message.senderName, message.createdAt, *text});
            if (hits.size() == hitLimit)
                break;
        }
        if (page.size() < MessageRepository::searchPageSize)
            break;
    }
    co_return hits;
}

} // namespace jorvex
