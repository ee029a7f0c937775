/*
 * Provides one Timelines for each account, which makes a conversation's timeline on first request
 * and shares one archive, the preferences and the queue among them.
 */
#include "domain/chat/messages/timeline/Timelines.h"

#include "core/services/outbox/OfflineMessageQueue.h"
#include "core/services/storage/MediaDiskCache.h"
#include "core/services/storage/Repositories.h"

namespace jorvex {

const Provider<Timelines> timelinesProvider{Lifetime::account, [] {
                                                return std::make_unique<Timelines>(
                                                    appContainer().accountId(), messageRepositoryProvider(),
                                                    mediaDiskCacheProvider(), preferencesProvider(),
                                                    offlineMessageQueueProvider());
                                            }};

Timelines::Timelines(QString userId, MessageRepository& store, MediaDiskCache& mediaCache,
                     Preferences& preferences, OfflineMessageQueue& queue)
    : userId_(std::move(userId)), archive_(store, mediaCache, queue), preferences_(preferences), queue_(queue)
{
}

Timeline& Timelines::of(const QString& chatId)
{
    // Makes a timeline only if the chat has none. It is built inside its map node and never moves,
    // so the returned reference holds for as long as this object lives.
    return timelines_.try_emplace(chatId, chatId, userId_, archive_, preferences_, queue_).first->second;
}

} // namespace jorvex
