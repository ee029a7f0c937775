#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/services/storage/Repositories.h"
#include "domain/chat/messages/timeline/RowRules.h"

namespace jorvex {

class MediaDiskCache;
class OfflineMessageQueue;

/// What is on disk of the account's messages: their records and their cached media. Both are caches, so a
/// failure is logged and changes nothing else. Operations take effect in the order of the calls.
/// A text that the offline queue holds is stored as being sent, whatever its row shows, so that a start
/// takes it up again even when the queue itself could not be saved. A record that found no room on the disk
/// is kept, up to a bound for those that the server holds too, and tried again at a pace until it is written.
class MessageArchive : public QObject {
public:
    MessageArchive(MessageRepository& store, MediaDiskCache& mediaCache, OfflineMessageQueue& queue);

    /// The newest rows of a conversation.
    Task<QList<MessageItem>> recent(QString chatId);
    Task<qint64> latestSeq(const QString& chatId);
    /// The user's own rows, in every conversation, that are stored as being sent, oldest first.
    Task<QList<MessageItem>> sending();

    void persistMessageItemsToStoreCache(const QList<MessageItem>& rows);
    /// Stores arrivals, but never over a confirmed record, which may have been edited or revoked since.
    void persistArrivals(const QList<MessageItem>& rows);
    /// Stores a row whose id may have changed.
    void persistMessageUpdate(const QString& formerId, const MessageItem& row);
    void edit(const QString& id, const RowEdit& edit);
    void remove(const QString& id);
    Task<> removeChat(const QString& chatId);

    void evictMediaCache(const QList<MessageItem>& rows);
    /// The same for a message that is not loaded; call it before changing the record.
    Task<> evictMediaOfRecord(QString id);

private:
    /// How a record is written.
    enum class Put { whole, unlessConfirmedKeepingTime, unlessConfirmed };
    struct Unwritten {
        quint64 ticket = 0;
        Put put = Put::whole;
        MessageModel record;
    };

    QList<MessageModel> recordsOf(const QList<MessageItem>& rows) const;
    MessageModel recordOf(const MessageItem& row) const;
    Task<> put(const QList<MessageModel>& records, Put put);
    /// Puts the records, or keeps them for the next try while the last one found no room.
    void store(const QList<MessageModel>& records, Put put, const char* what);
    /// Writes the records, and keeps those that meet a full disk until a later write finds room.
    void write(Task<> work, const QList<MessageModel>& records, Put put, const char* what);
    Task<> keepIfNoRoom(Task<> work, QList<Unwritten> records, const char* what);
    void writeUnwritten();
    /// Drops the oldest of the records kept for want of room that the server holds too, past a bound.
    void keepWithinLimit();
    /// What was asked of the record after a write of it that may still fail.
    void supersede(const QString& id);

    MessageRepository& store_;
    MediaDiskCache& mediaCache_;
    OfflineMessageQueue& queue_;
    quint64 tickets_ = 0;
    /// The last write asked for each record whose write has not ended.
    QHash<QString, quint64> latest_;
    /// Edits of records whose write has not ended, for the case that it finds no room.
    QHash<QString, QList<RowEdit>> editsInFlight_;
    QHash<QString, quint64> chatsRemoved_;
    QHash<QString, Unwritten> unwritten_;
    Timer retry_;
    std::optional<Duration> lastRetry_;
    /// Records past the bound have been dropped since the last time that nothing waited.
    bool dropping_ = false;
};

/// A pasted picture that has not been uploaded yet. It lives in memory only.
bool holdsInlineImage(const MessageItem& row);

} // namespace jorvex
