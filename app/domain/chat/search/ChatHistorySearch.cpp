#include "domain/chat/search/ChatHistorySearch.h"

#include "core/utils/Log.h"
#include "domain/chat/search/SearchMatching.h"

namespace jorvex {

Task<HistoryStep> ChatHistorySearch::search(QString query, QList<ChatRef> inbox, CancelToken cancel,
                                            SearchCursor from, int wanted)
{
    query = query.trimmed();
    HistoryStep step;
    if (query.isEmpty() || inbox.isEmpty() || wanted <= 0)
        co_return step;
    // A later row of the same conversation stands for it.
    QHash<QString, ChatRef> chats;
    for (const auto& chat : inbox)
        chats.insert(chat->id, chat);
    const auto chatIds = chats.keys();

    std::optional<SearchCursor> next = from;
    for (int read = 0; next && read < pagesPerStep && !cancel.isCancelled() && step.hits.size() < wanted;
         ++read) {
        SearchPage page;
        try {
            page = co_await store_.search(query, chatIds, *next);
        } catch (const StoreError& error) {
            // A failed search has found what it found by then, and goes no further.
            logLine("Search") << "Failed to search the local store:" << error.what();
            co_return step;
        }
        if (cancel.isCancelled())
            break;
        next = page.next;
        for (const auto& message : page.messages) {
            const auto text = searchableMessageText(message, account_);
            const auto chat = chats.value(message.chatId);
            if (!text || !chat || !matchSpan(*text, query))
                continue;
            step.hits.append({*chat, message.id, message.senderName, message.createdAt, *text});
            if (step.hits.size() == wanted)
                break;
        }
    }
    if (step.hits.size() < wanted && !cancel.isCancelled())
        step.further = next;
    co_return step;
}

} // namespace jorvex
