#pragma once

#include "domain/chat/messages/MessageItem.h"

#include <QSet>

// How rows are ordered, matched, merged and changed, as functions over values.
namespace jorvex {

/// A change to a row. It may be applied twice, and to the stored record on the store's thread, so it is
/// idempotent and captures only values.
using RowEdit = std::function<void(MessageItem&)>;

/// Where a row belongs in a list that is in display order, not counting the row with its key. This costs as
/// much as the position found.
int displayPosition(const QList<MessageItem>& rows, const MessageItem& row);

/// The "id" of a wallet record; empty when the text is no such record.
QString walletMessageId(const QString& content);
/// What the local and the server's row of one payment have in common; empty for any other row.
QString walletMessageKey(const MessageItem& row);
/// Leaves one row of each payment, the server's if there is one, in the place of the first.
QList<MessageItem> dedupeWalletMessages(const QList<MessageItem>& rows);

/// Whether the server's copy of one of the user's messages is this unsent row under another id.
bool isEchoOf(const MessageItem& echo, const MessageItem& row, const QDateTime& now);
/// Whether all viewers play the row on the server's clock, so that it must show the server's time.
bool runsOnServerTime(const MessageItem& row);
/// The server's copy in place of a shown row. It keeps the row's identity, time and burn state, takes back
/// neither its delivery state nor a revocation, and puts no placeholder over what could be read.
MessageItem reconciled(const MessageItem& shown, MessageItem fresh);

/// The newest page of a conversation, and what happened while it was on its way.
struct ServerSnapshot {
    QList<MessageItem> rows;
    QSet<QString> arrivedIds;
    /// Where the page ends if there is history beyond it; 0 if it holds all there is.
    qint64 olderThanSeq = 0;
};

/// The page, with those current rows that it cannot speak for: unsent, just arrived, newer or older.
QList<MessageItem> mergeServerMessageSnapshot(const QList<MessageItem>& current, const ServerSnapshot& page);
/// The current rows, with the stored ones that they do not hold already.
QList<MessageItem> mergeCachedMessageSnapshot(const QList<MessageItem>& cached, QList<MessageItem> current);

/// Leaves nothing of a message but the line that says it was revoked.
RowEdit revocation(const QString& revokerId);
RowEdit textEdit(const QString& text);
RowEdit reactionAdded(const QString& emoji, const QString& userId, const QString& userName);
RowEdit reactionRemoved(const QString& emoji, const QString& userId);
/// Fails a row unless the server has confirmed it meanwhile.
RowEdit sendFailure(const QString& videoFailure = {});

} // namespace jorvex
