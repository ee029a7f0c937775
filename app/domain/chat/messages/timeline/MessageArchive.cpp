#include "domain/chat/messages/timeline/MessageArchive.h"

#include "core/services/media/MediaReference.h"
#include "core/services/outbox/OfflineMessageQueue.h"
#include "core/services/storage/MediaDiskCache.h"
#include "core/services/storage/Repositories.h"
#include "core/utils/Log.h"

#include <QPointer>

#include <map>

namespace jorvex {
namespace {

/// How often records that found no room are tried again, while the disk stays full.
constexpr Duration roomRetryPace = 10s;
/// How many records that the server also holds are kept for want of room; the user's unsent ones always are.
constexpr qsizetype unwrittenLimit = 200;

bool onlyHeldHere(const MessageModel& record)
{
    return record.isOutgoing && (record.status == MsgStatus::sending || record.status == MsgStatus::failed);
}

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

Task<> MessageArchive::put(const QList<MessageModel>& records, Put put)
{
    using enum MessageRepository::UnsentTime;
    switch (put) {
    case Put::whole:
        return store_.putAll(records);
    case Put::unlessConfirmedKeepingTime:
        return store_.putUnlessConfirmed(records, kept);
    case Put::unlessConfirmed:
        break;
    }
    return store_.putUnlessConfirmed(records, servers);
}

void MessageArchive::store(const QList<MessageModel>& records, Put put, const char* what)
{
    if (records.isEmpty())
        return;
    if (!retry_.isActive() || store_.diskHasRoom()) {
        write(this->put(records, put), records, put, what);
        return;
    }
    // The last try found no room, and the disk still has none: these wait for the next try rather than
    // fail on their own.
    for (const auto& record : records) {
        latest_.remove(record.id);
        editsInFlight_.remove(record.id);
        unwritten_.insert(record.id, {++tickets_, put, record});
    }
    keepWithinLimit();
}

void MessageArchive::write(Task<> work, const QList<MessageModel>& records, Put put, const char* what)
{
    QList<Unwritten> asked;
    for (const auto& record : records) {
        unwritten_.remove(record.id);
        editsInFlight_.remove(record.id);
        asked.append({latest_[record.id] = ++tickets_, put, record});
    }
    keepIfNoRoom(std::move(work), std::move(asked), what);
}

Task<> MessageArchive::keepIfNoRoom(Task<> work, QList<Unwritten> records, const char* what)
{
    const QPointer self(this);
    bool written = false;
    bool foundNoRoom = false;
    try {
        co_await work;
        written = !records.isEmpty();
    } catch (const StoreError& error) {
        logLine("Message") << QString(what) + ':' << error.what();
        foundNoRoom = error.isDiskFull();
    }
    if (!self)
        co_return;
    for (auto& asked : records) {
        const auto& id = asked.record.id;
        if (latest_.value(id) != asked.ticket)
            continue; // asked again since
        latest_.remove(id);
        const auto edits = editsInFlight_.take(id);
        if (!foundNoRoom || asked.ticket <= chatsRemoved_.value(asked.record.chatId))
            continue;
        // The edits asked for since found no record to change.
        auto row = MessageItem::fromMessageModel(asked.record);
        for (const auto& edit : edits)
            edit(row);
        asked.record = storedAs(row, queue_.contains(id));
        unwritten_.insert(id, std::move(asked));
    }
    if (unwritten_.isEmpty()) {
        dropping_ = false;
        co_return;
    }
    keepWithinLimit();
    // Every write fails while the disk stays full, so what waits is tried again at a pace, with a write that
    // found room, or without one.
    const bool due = !lastRetry_ || Clock::elapsed() - *lastRetry_ >= roomRetryPace;
    if (written && due)
        writeUnwritten();
    else if (!retry_.isActive())
        retry_.once(roomRetryPace, [this] { writeUnwritten(); });
}

void MessageArchive::keepWithinLimit()
{
    const auto excess = unwritten_.size() - unwrittenLimit;
    if (excess <= 0)
        return;
    QList<const Unwritten*> droppable;
    for (const auto& kept : std::as_const(unwritten_)) {
        if (!onlyHeldHere(kept.record))
            droppable.append(&kept);
    }
    if (droppable.isEmpty())
        return;
    // The oldest go: a start shows the newest, and the server keeps them all.
    std::ranges::sort(droppable, {}, [](const Unwritten* kept) {
        return std::tuple(kept->record.createdAt, kept->record.seq);
    });
    droppable.resize(std::min(excess, droppable.size()));
    QStringList ids;
    for (const auto* kept : std::as_const(droppable))
        ids.append(kept->record.id);
    for (const auto& id : std::as_const(ids))
        unwritten_.remove(id);
    if (!dropping_) {
        logLine("Message") << "Keeping no more than" << unwrittenLimit
                           << "messages that found no room; the oldest that the server holds are dropped";
    }
    dropping_ = true;
}

void MessageArchive::writeUnwritten()
{
    retry_.stop();
    if (unwritten_.isEmpty())
        return;
    lastRetry_ = Clock::elapsed();
    std::map<Put, QList<MessageModel>> byPut;
    for (const auto& kept : std::as_const(unwritten_))
        byPut[kept.put].append(kept.record);
    logLine("Message") << "Saving" << unwritten_.size() << "messages that found no room before";
    for (const auto& [put, records] : byPut)
        write(this->put(records, put), records, put, "Failed to save messages");
}

void MessageArchive::supersede(const QString& id)
{
    unwritten_.remove(id);
    editsInFlight_.remove(id);
    if (latest_.contains(id))
        latest_[id] = ++tickets_;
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
    const auto records = recordsOf(rows);
    store(records, Put::whole, "Failed to save messages");
}

void MessageArchive::persistArrivals(const QList<MessageItem>& rows)
{
    // An unsent row keeps the time at which it was written, as a shown one does (see reconciled), so that it
    // keeps its place among those written after it and not numbered yet.
    auto sorted = rows;
    const auto serverTimed = std::ranges::partition(sorted, std::not_fn(runsOnServerTime));
    const auto keepingTime = recordsOf({sorted.begin(), serverTimed.begin()});
    const auto onServerTime = recordsOf({serverTimed.begin(), serverTimed.end()});
    using enum Put;
    store(keepingTime, unlessConfirmedKeepingTime, "Failed to save messages");
    store(onServerTime, unlessConfirmed, "Failed to save messages");
}

void MessageArchive::persistMessageUpdate(const QString& formerId, const MessageItem& row)
{
    const auto record = recordOf(row);
    if (formerId != row.id)
        supersede(formerId);
    write(store_.replace(formerId, record), {record}, Put::whole, "Persist message update failed");
}

void MessageArchive::edit(const QString& id, const RowEdit& edit)
{
    // Asked here, for the edit runs on the store's thread.
    const bool queued = queue_.contains(id);
    if (const auto kept = unwritten_.find(id); kept != unwritten_.end()) {
        // Only this run holds the record, so it is edited here and written whole.
        auto row = MessageItem::fromMessageModel(kept->record);
        edit(row);
        const auto record = storedAs(row, queued);
        store({record}, Put::whole, "Persist message update failed");
        return;
    }
    if (latest_.contains(id))
        editsInFlight_[id].append(edit);
    const auto editRecord = [edit, queued](MessageModel& record) {
        auto row = MessageItem::fromMessageModel(record);
        edit(row);
        record = storedAs(row, queued);
    };
    logStoreFailure(store_.update(id, editRecord), "Message", "Persist message update failed");
}

void MessageArchive::remove(const QString& id)
{
    supersede(id);
    logStoreFailure(store_.remove(id), "MessageProvider", "Delete local message failed");
}

Task<> MessageArchive::removeChat(const QString& chatId)
{
    chatsRemoved_[chatId] = ++tickets_;
    unwritten_.removeIf([&](const auto& kept) { return kept.value().record.chatId == chatId; });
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
