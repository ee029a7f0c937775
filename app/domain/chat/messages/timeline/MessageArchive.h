#pragma once

#include "core/async/Task.h"
#include "domain/chat/messages/timeline/RowRules.h"

namespace jorvex {

class MediaDiskCache;
class MessageRepository;
class OfflineMessageQueue;

/// What is on disk of the account's messages: their records and their cached media. Both are caches, so a
/// failure is logged and changes nothing else. Operations take effect in the order of the calls.
/// A text that the offline queue holds is stored as being sent, whatever its row shows, so that a start
/// takes it up again even when the queue itself could not be saved.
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
    QList<MessageModel> recordsOf(const QList<MessageItem>& rows) const;
    MessageModel recordOf(const MessageItem& row) const;

    MessageRepository& store_;
    MediaDiskCache& mediaCache_;
    OfflineMessageQueue& queue_;
};

/// A pasted picture that has not been uploaded yet. It lives in memory only.
bool holdsInlineImage(const MessageItem& row);

} // namespace jorvex
