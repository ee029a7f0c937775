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

/// What one step of a history search found, and where a further step would go on.
struct HistoryStep {
    QList<HistoryHit> hits;
    /// Set when the step ended at its bound, short of its hits, with older messages yet to compare.
    std::optional<SearchCursor> further;
};

/// Finds the query in the stored messages of the inbox's conversations, newest first. The store reads a page
/// at a time off the UI thread and leaves out what cannot match; the rest is matched against the text that
/// the message is shown under, which only this side knows for system lines and calls.
class ChatHistorySearch : public QObject {
    Q_OBJECT

public:
    static constexpr int hitLimit = 50;
    /// How many pages one step reads at most: a query too short for the store's index compares as many times
    /// MessageRepository::scannedPerPage messages, and the user asks for more if that found too little.
    static constexpr int pagesPerStep = 5;

    ChatHistorySearch(const MessageRepository& store, QString account, QObject* parent = nullptr)
        : QObject(parent), store_(store), account_(std::move(account))
    {
    }

    /// At most `wanted` hits, from `from` on. Once `cancel` is cancelled, no further page is read and what
    /// was found by then is the result, which nobody wants any more.
    Task<HistoryStep> search(QString query, QList<ChatRef> inbox, CancelToken cancel, SearchCursor from = {},
                             int wanted = hitLimit);

private:
    const MessageRepository& store_;
    QString account_;
};

} // namespace jorvex
