#pragma once

#include "core/async/Coordination.h"
#include "core/services/storage/Repositories.h"
#include "domain/chat/list/ChatRows.h"

namespace jorvex {

/// A stored message that global search found, with the inbox row of its conversation.
struct HistoryHit {
    ChatItem chat;
    QString messageId;
    QString sender;
    QDateTime sent;
    /// What the message was found under (see searchableMessageText).
    QString text;

    bool operator==(const HistoryHit&) const = default;
};

/// Finds the query in the stored messages of the inbox's conversations, newest first. The store reads a page
/// at a time off the UI thread and leaves out what cannot match; the rest is matched against the text that
/// the message is shown under, which only this side knows for system lines and calls.
class ChatHistorySearch : public QObject {
    Q_OBJECT

public:
    static constexpr int hitLimit = 50;

    ChatHistorySearch(const MessageRepository& store, QString account, QObject* parent = nullptr)
        : QObject(parent), store_(store), account_(std::move(account))
    {
    }

    /// The newest `hitLimit` hits, or all there are. Once `cancel` is cancelled, no further page is read and
    /// what was found by then is the result, which nobody wants any more.
    Task<QList<HistoryHit>> search(QString query, QList<ChatRef> inbox, CancelToken cancel);

private:
    const MessageRepository& store_;
    QString account_;
};

} // namespace jorvex
