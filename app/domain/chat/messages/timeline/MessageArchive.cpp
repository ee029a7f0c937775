#include "domain/chat/messages/timeline/MessageArchive.h"

#include "core/services/media/MediaReference.h"
#include "core/services/outbox/OfflineMessageQueue.h"
#include "core/services/storage/MediaDiskCache.h"
#include "core/services/storage/Repositories.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

MessageModel storedAs(const MessageItem& row, bool queued)
{
    auto record = row.toMessageModel();
    // Shown failed once a try did not go, a queued text is still on its way: were the queue's entry lost
    // with preferences that could not be written, this record alone would send it again at the next start.
    if (queued && row.isOutgoing && record.status == MsgStatus::failed)
        record.status = MsgStatus::sending;
    return record;
}

} // namespace

bool holdsInlineImage(const MessageItem& row)
{
    return row.isUnsent() && row.mediaUrl.startsWith("data:");
}

MessageArchive::MessageArchive(MessageRepository& store, MediaDiskCache& mediaCache,
                               OfflineMessageQueue& queue)
    : store_(store), mediaCache_(mediaCache), queue_(queue)
{
}

QList<MessageModel> MessageArchive::recordsOf(const QList<MessageItem>& rows) const
{
    QList<MessageModel> records;
    for (const auto& row : rows) {
        if (!holdsInlineImage(row))
            records.append(recordOf(row));
    }
    return records;
}

MessageModel MessageArchive::recordOf(const MessageItem& row) const
{
    return storedAs(row, queue_.contains(row.id));
}

Task<QList<MessageItem>> MessageArchive::recent(QString chatId)
{
    QList<MessageItem> rows;
    try {
        for (const auto& record : co_await store_.recent(chatId))
            rows.append(MessageItem::fromMessageModel(record));
    } catch (const StoreError& error) {
        logLine("Message") << "Failed to load from local:" << error.what();
    }
    co_return rows;
}

Task<QList<MessageItem>> MessageArchive::sending()
{
    QList<MessageItem> rows;
    try {
        for (const auto& record : co_await store_.sending())
            rows.append(MessageItem::fromMessageModel(record));
    } catch (const StoreError& error) {
        logLine("Message") << "Failed to load unsent messages:" << error.what();
    }
    co_return rows;
}

Task<qint64> MessageArchive::latestSeq(const QString& chatId)
{
    return store_.latestSeq(chatId);
}

void MessageArchive::persistMessageItemsToStoreCache(const QList<MessageItem>& rows)
{
    logStoreFailure(store_.putAll(recordsOf(rows)), "Message", "Failed to save messages");
}

void MessageArchive::persistArrivals(const QList<MessageItem>& rows)
{
    // An unsent row keeps the time at which it was written, as a shown one does (see reconciled), so that it
    // keeps its place among those written after it and not numbered yet.
    auto sorted = rows;
    const auto serverTimed = std::ranges::partition(sorted, std::not_fn(runsOnServerTime));
    using enum MessageRepository::UnsentTime;
    logStoreFailure(store_.putUnlessConfirmed(recordsOf({sorted.begin(), serverTimed.begin()}), kept),
                    "Message", "Failed to save messages");
    logStoreFailure(store_.putUnlessConfirmed(recordsOf({serverTimed.begin(), serverTimed.end()}), servers),
                    "Message", "Failed to save messages");
}

void MessageArchive::persistMessageUpdate(const QString& formerId, const MessageItem& row)
{
    logStoreFailure(store_.replace(formerId, recordOf(row)), "Message", "Persist message update failed");
}

void MessageArchive::edit(const QString& id, const RowEdit& edit)
{
    // Asked here, for the edit runs on the store's thread.
    const bool queued = queue_.contains(id);
    const auto editRecord = [edit, queued](MessageModel& record) {
        auto row = MessageItem::fromMessageModel(record);
        edit(row);
        record = storedAs(row, queued);
    };
    logStoreFailure(store_.update(id, editRecord), "Message", "Persist message update failed");
}

void MessageArchive::remove(const QString& id)
{
    logStoreFailure(store_.remove(id), "MessageProvider", "Delete local message failed");
}

Task<> MessageArchive::removeChat(const QString& chatId)
{
    return logStoreFailure(store_.removeChat(chatId), "Message", "Clear local history failed");
}

void MessageArchive::evictMediaCache(const QList<MessageItem>& rows)
{
    QSet<QString> addresses;
    for (const auto& row : rows) {
        for (const auto& address : {row.mediaUrl, row.thumbnail}) {
            if (!address.trimmed().isEmpty() && !holdsInlineImage(row)) {
                addresses << address << mediaImageVariant(address, thumbnailVariantWidth)
                          << mediaImageVariant(address, fullVariantWidth);
            }
        }
    }
    if (!addresses.isEmpty())
        mediaCache_.removeSources(addresses.values());
}

Task<> MessageArchive::evictMediaOfRecord(QString id)
{
    try {
        if (const auto record = co_await store_.find(id))
            evictMediaCache({MessageItem::fromMessageModel(*record)});
    } catch (const StoreError& error) {
        logLine("Message") << "Failed to load from local:" << error.what();
    }
}

} // namespace jorvex
