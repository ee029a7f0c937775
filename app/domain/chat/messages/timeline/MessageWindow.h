#pragma once

#include "core/state/ListModel.h"
#include "domain/chat/messages/MessageItem.h"

namespace jorvex {

/// The loaded rows of a conversation in display order, indexed so that whatever happens at the newest end
/// costs the same however many there are. A pointer to a row is valid until the next change.
class MessageWindow {
public:
    ListModel<MessageItem>& model() { return model_; }
    const QList<MessageItem>& rows() const { return model_.rows(); }

    int indexOf(const QString& id) const { return positionOf(keysById_.value(id)); }
    const MessageItem* find(const QString& id) const;
    bool usesKey(const QString& key) const { return model_.contains(key); }
    bool contains(const QString& id) const { return keysById_.contains(id); }
    /// The row with the same id, or of the same payment.
    const MessageItem* findSame(const MessageItem& row) const;
    /// The unsent row that this message of the server echoes under another id.
    const MessageItem* findEchoed(const MessageItem& echo) const;

    /// Adds a row on top, whatever its time says.
    void prepend(const MessageItem& row);
    /// Adds a row in its place, or replaces the row with its key and moves that if it was numbered anew.
    void put(const MessageItem& row);
    void remove(const QString& id) { removeKey(keysById_.value(id)); }
    void removeKey(const QString& key);
    void assign(const QList<MessageItem>& rows);

    /// The numbered rows of one side, up to `seq`, that are not read yet. The caller marks
    /// them so; the next call then looks only at what has come since.
    QStringList takeUnread(bool outgoing, qint64 seq);

private:
    int positionOf(const QString& key) const;
    void index(const MessageItem& row);
    void unindex(const MessageItem& row);

    ListModel<MessageItem> model_{&MessageItem::key};
    QHash<QString, QString> keysById_;
    QHash<QString, QString> idsByWalletKey_;
    QSet<QString> unsentIds_;
    mutable int lastFound_ = 0;
    /// For the incoming and the outgoing side: no row up to this number is unread.
    std::array<qint64, 2> readUpTo_{};
};

} // namespace jorvex
