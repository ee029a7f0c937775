/*
 * Fetches missed messages for closed conversations when the inbox asks for it, and clears a
 * conversation's timeline when the inbox reports it deleted. The conversations are handled one
 * after another: each is asked for what follows the newest number in its archive, and the answer
 * goes through admit and receive into its timeline.
 */
#include "domain/chat/messages/sync/CatchUp.h"

#include "core/async/Await.h"
#include "core/services/api/MessageService.h"
#include "core/services/storage/DatabaseService.h"
#include "core/utils/Log.h"
#include "domain/chat/list/ChatListNotifier.h"

namespace jorvex {
namespace {

constexpr auto requestPause = 40ms;

} // namespace

const Provider<CatchUp> catchUpProvider{
    Lifetime::account, [] {
        return std::make_unique<CatchUp>(timelinesProvider(), messageServiceProvider(), chatListProvider());
    }};

CatchUp::CatchUp(Timelines& timelines, MessageService& messages, ChatListNotifier& inbox)
    : timelines_(timelines), messages_(messages)
{
    connect(&inbox, &ChatListNotifier::catchUpWanted, this, [this](const QStringList& chatIds) {
        run_.run([&] { return prefetchMissedMessagesAfterReconnect(chatIds); });
    });
    connect(&inbox, &ChatListNotifier::chatDeleted, this,
            [this](const QString& chatId) { timelines_.of(chatId).clear(); });
}

Task<> CatchUp::prefetchMissedMessagesAfterReconnect(QStringList chatIds)
{
    for (const auto& chatId : chatIds) {
        auto& timeline = timelines_.of(chatId);
        try {
            // An open conversation catches up by itself.
            if (timeline.isOpen() || !co_await prefetch(&timeline))
                continue;
        } catch (const StoreError& error) {
            // A store that fails for one conversation is logged, and the loop goes on to the next.
            logLine("Chat") << "Reconnect prefetch failed for chat" << chatId + ":" << error.what();
        }
        // The pause follows a conversation that stored something or failed in the store. The
        // continue above skips it when there was nothing to fetch.
        co_await delay(requestPause);
    }
}

Task<bool> CatchUp::prefetch(Timeline* timeline)
{
    // Watching starts before the first suspension, so that admit can take into account what
    // happens to the timeline while the store and the server answer.
    const auto interim = timeline->watch();
    // The starting number comes from the archive and not from the loaded rows, since a closed
    // conversation need not have its rows loaded.
    const auto lastSeq = co_await timelines_.archive().latestSeq(timeline->chatId());
    const auto response = co_await messages_.syncMessages(timeline->chatId(), lastSeq);
    if (!response.isSuccess() || !response.data)
        co_return false;
    const int count = timeline->receive(timeline->admit(*response.data, *interim));
    if (count > 0)
        logLine("Chat") << "Stored" << count << "missed messages of chat" << timeline->chatId();
    co_return count > 0;
}

} // namespace jorvex
