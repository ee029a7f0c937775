/*
 * Keeps the list model and the lookup tables beside it in step as rows are added, replaced and
 * removed. An id leads to a key and the key to a position, so a row put with a known key replaces
 * the old one even under a new id. A row leaves the tables before it leaves the model, since its
 * table entries are found from the copy there.
 */
#include "domain/chat/messages/timeline/MessageWindow.h"

#include "domain/chat/messages/timeline/RowRules.h"

namespace jorvex {
namespace {

bool isUnread(const MessageItem& row)
{
    return row.seq > 0 && (row.status != MessageStatus::read || !row.isRead);
}

} // namespace

/// Looks from the top and from the last row found at once, since a run of changes walks down the list.
int MessageWindow::positionOf(const QString& key) const
{
    // The loop below has no end of its own, so a key that the model lacks must be turned away
    // here.
    if (!usesKey(key))
        return -1;
    for (int distance = 0;; ++distance) {
        // With lastFound_ at 40 this tries 0, 40, 1, 41, 2, 42; the first series alone reaches
        // every row, so a stale lastFound_ costs only time.
        for (const int position : {distance, lastFound_ + distance}) {
            if (position < rows().size() && rows().at(position).key == key)
                return lastFound_ = position;
        }
    }
}

const MessageItem* MessageWindow::find(const QString& id) const
{
    const int position = indexOf(id);
    return position < 0 ? nullptr : &rows().at(position);
}

const MessageItem* MessageWindow::findSame(const MessageItem& row) const
{
    return find(contains(row.id) ? row.id : idsByWalletKey_.value(walletMessageKey(row)));
}

const MessageItem* MessageWindow::findEchoed(const MessageItem& echo) const
{
    if (!echo.isOutgoing)
        return nullptr;
    // Sends are posted in order, so of two equal ones the echo is that of the older.
    const MessageItem* oldest = nullptr;
    for (const auto& id : unsentIds_) {
        const auto* unsent = find(id);
        if (isEchoOf(echo, *unsent, Clock::now()) && (!oldest || unsent->createdAt < oldest->createdAt))
            oldest = unsent;
    }
    return oldest;
}

void MessageWindow::prepend(const MessageItem& row)
{
    index(row);
    model_.insert(0, row);
}

void MessageWindow::put(const MessageItem& row)
{
    const int position = positionOf(row.key);
    if (position < 0) {
        index(row);
        model_.insert(displayPosition(rows(), row), row);
        return;
    }
    const bool renumbered = model_.at(position).seq != row.seq;
    // The old row goes first: with an unchanged id, the reverse order would remove the new
    // entries.
    unindex(model_.at(position));
    index(row);
    model_.replace(position, row);
    if (renumbered)
        model_.move(position, displayPosition(rows(), row));
}

void MessageWindow::removeKey(const QString& key)
{
    if (const int position = positionOf(key); position >= 0) {
        unindex(model_.at(position));
        model_.removeAt(position);
    }
}

void MessageWindow::assign(const QList<MessageItem>& rows)
{
    keysById_.clear();
    idsByWalletKey_.clear();
    unsentIds_.clear();
    for (const auto& row : rows)
        index(row);
    model_.assign(rows);
}

QStringList MessageWindow::takeUnread(bool outgoing, qint64 seq)
{
    auto& readUpTo = readUpTo_[outgoing];
    QStringList ids;
    for (const auto& row : rows()) {
        // Relies on higher numbers being nearer the top: with readUpTo at 5, rows 9, 8, 5 end the
        // scan at 5.
        if (row.seq > 0 && row.seq <= readUpTo)
            break;
        if (row.isOutgoing == outgoing && row.seq <= seq && isUnread(row))
            ids.append(row.id);
    }
    readUpTo = std::max(readUpTo, seq);
    return ids;
}

void MessageWindow::index(const MessageItem& row)
{
    keysById_.insert(row.id, row.key);
    if (const auto walletKey = walletMessageKey(row); !walletKey.isEmpty())
        idsByWalletKey_.insert(walletKey, row.id);
    if (row.isUnsent())
        unsentIds_.insert(row.id);
    // An unread row at or below the mark lowers it, from 10 to 6 for row 7, or takeUnread() would
    // stop before reaching it.
    if (isUnread(row))
        readUpTo_[row.isOutgoing] = std::min(readUpTo_[row.isOutgoing], row.seq - 1);
}

void MessageWindow::unindex(const MessageItem& row)
{
    keysById_.remove(row.id);
    idsByWalletKey_.remove(walletMessageKey(row));
    unsentIds_.remove(row.id);
}

} // namespace jorvex
