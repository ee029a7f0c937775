/*
 * Passes the changes to a conversation through one place, so that the rows in memory, the store,
 * the burn and deletion marks and the offline queue stay in step. Server answers come in through
 * admit(), which brings them up to date with the watch taken before the request, and then go to a
 * merge or to receive(). An edit goes through amend(), to the row if it is loaded and else to the
 * stored record. amend(), discard() and clear() tell the watches first, so that answers still
 * under way respect the change.
 */
#include "domain/chat/messages/timeline/Timeline.h"

#include "core/services/outbox/OfflineMessageQueue.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"

namespace jorvex {
namespace {

bool staysWhileClosed(const MessageItem& row)
{
    return row.status == MessageStatus::sending || holdsInlineImage(row);
}

bool burns(const MessageItem& row)
{
    return row.burnAfterRead && !row.isDeleted;
}

void lockIfRead(MessageItem& row)
{
    if (burns(row) && !row.isOutgoing && row.status == MessageStatus::read && row.burnCountdownSeconds < 1)
        row.burnLocked = true;
}

bool isBurnDue(const MessageItem& row)
{
    return burns(row) &&
           (row.burnCountdownSeconds > 0 || (row.isOutgoing && row.status == MessageStatus::read));
}

void markRead(MessageItem& row)
{
    row.setStatus(MessageStatus::read);
    row.isRead = true;
}

} // namespace

// marks_ is built from the members, not the parameters, which have been moved from by then; the
// declaration order in the class ensures that the members are ready.
Timeline::Timeline(QString chatId, QString userId, MessageArchive& archive, Preferences& preferences,
                   OfflineMessageQueue& queue)
    : chatId_(std::move(chatId)),
      userId_(std::move(userId)),
      archive_(archive),
      queue_(queue),
      marks_(preferences, userId_, chatId_)
{
}

void Timeline::close()
{
    isOpen_ = false;
    auto kept = rows();
    kept.removeIf(std::not_fn(staysWhileClosed));
    kept.squeeze();
    window_.assign(kept);
    model().setLoaded();
}

std::optional<MessageItem> Timeline::upToDate(MessageItem row, const Interim& interim) const
{
    if (interim.cleared || row.id.isEmpty() || row.chatId != chatId_ || marks_.isDeleted(row.id))
        return std::nullopt;
    // Another message has taken over the optimistic row of this one, and with it its key.
    if (window_.usesKey(row.key) && !window_.contains(row.id))
        row.key = newUuid();
    // The order matters: the revocation comes after the amendments, so that it also blanks text
    // that they wrote, and the burn state must be in place before lockIfRead() looks at the
    // countdown.
    for (const auto& amendment : interim.amendments.value(row.id))
        amendment(row);
    marks_.applyBurnState(row);
    if (row.isDeleted || revokers_.contains(row.id))
        revocation(revokers_.value(row.id))(row);
    lockIfRead(row);
    return row;
}

QList<MessageItem> Timeline::admit(const QList<Message>& messages, const Interim& interim)
{
    QList<MessageItem> admitted;
    for (const auto& message : messages) {
        if (auto row = upToDate(MessageItem::fromApiMessage(message, userId_), interim)) {
            if (message.seq > newest_.seq)
                newest_ = {message.seq, message.createdAt};
            admitted.append(*std::move(row));
        }
    }
    return sortMessageItemsNewestFirst(std::move(admitted));
}

Task<> Timeline::loadFromLocal()
{
    // Taken before the read, which suspends this coroutine. If confirm() gives a row its server id
    // meanwhile, replace() notes the old id as discarded, and the local copy that the read still
    // delivers is dropped below.
    const auto interim = watch();
    QList<MessageItem> cached;
    for (auto& stored : co_await archive_.recent(chatId_)) {
        // A send of this run keeps its row in memory, which wins. Any other was cut off with its process,
        // unless the offline queue still holds it and is yet to try it again.
        if (!queue_.contains(stored.id) || queue_.isStalled(stored.id))
            sendFailure()(stored);
        if (auto row = upToDate(std::move(stored), *interim); row && !interim->discardedIds.contains(row->id))
            cached.append(*std::move(row));
    }
    if (isOpen_ && !cached.isEmpty())
        showAll(mergeCachedMessageSnapshot(cached, rows()));
}

void Timeline::mergeNewestPage(const ServerSnapshot& page)
{
    auto snapshot = page;
    for (auto& row : snapshot.rows) {
        // The page's rows displace the shown ones in the merge, so what must survive of those is
        // carried over first.
        if (const auto* shown = window_.findSame(row))
            row = reconciled(*shown, row);
        queue_.dequeue(row.id);
    }
    const auto before = rows();
    showAll(mergeServerMessageSnapshot(before, snapshot));
    // Left in the store, what the server no longer has would show again at every opening.
    for (const auto& row : before) {
        if (!window_.contains(row.id))
            archive_.remove(row.id);
    }
}

void Timeline::mergeOlderPage(const QList<MessageItem>& page)
{
    QList<MessageItem> fresh;
    for (const auto& row : page) {
        if (window_.contains(row.id))
            update(row.id, [&](MessageItem& shown) { shown = reconciled(shown, row); });
        else if (!window_.findSame(row))
            fresh.append(row);
    }
    if (fresh.isEmpty())
        return;
    // The store may hold, readable, a message that can no longer be decrypted.
    const auto placeholders = std::ranges::partition(
        fresh, [](const MessageItem& row) { return !row.isPlaceholder || row.isDeleted; });
    archive_.persistMessageItemsToStoreCache({fresh.begin(), placeholders.begin()});
    archive_.persistArrivals({placeholders.begin(), placeholders.end()});
    showAll(sortMessageItemsNewestFirst(rows() + fresh));
}

void Timeline::unloadBelow(qint64 seq)
{
    auto kept = rows();
    // With a seq of 50 this takes out 49 but keeps 50, and also the rows at 0, which have no
    // number yet.
    kept.removeIf([seq](const MessageItem& row) { return row.seq > 0 && row.seq < seq; });
    window_.assign(kept);
}

void Timeline::save(const QStringList& ids)
{
    QList<MessageItem> current;
    for (const auto& id : ids) {
        if (const auto* row = find(id))
            current.append(*row);
    }
    archive_.persistMessageItemsToStoreCache(current);
}

int Timeline::receive(const QList<MessageItem>& rows)
{
    QList<MessageItem> fresh;
    QList<MessageItem> echoes;
    // The rows come newest first, so this goes backwards, and the signals go out oldest first.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (row->seq > 0 && row->seq <= clearedUpTo_.seq && row->createdAt <= clearedUpTo_.time)
            continue;
        queue_.dequeue(row->id);
        const auto* shown = window_.findSame(*row);
        if (shown && shown->isConfirmed()) {
            logLine("Message") << "Skip duplicate message:" << row->id;
            continue;
        }
        // Lets a page that was requested earlier and lacks this row leave it in place.
        watches_.arrived(row->id);
        if (shown || (shown = window_.findEchoed(*row))) {
            echoes.append(reconciled(*shown, *row));
            // The id is copied, since shown points into the window that replace() changes.
            replace(QString(shown->id), echoes.last());
        } else {
            fresh.append(*row);
            show(*row);
        }
    }
    // Stored before anybody hears of them, so that a listener's changes come after.
    archive_.persistArrivals(fresh);
    for (const auto& row : echoes)
        emit received(row, false);
    for (const auto& row : fresh)
        emit received(row, true);
    return int(fresh.size() + echoes.size());
}

void Timeline::stage(const MessageItem& row)
{
    if (window_.findSame(row))
        return;
    watches_.arrived(row.id);
    archive_.persistMessageItemsToStoreCache({row});
    if (isOpen_ || staysWhileClosed(row))
        window_.prepend(row);
}

void Timeline::confirm(const QString& localId, const QString& serverId, qint64 seq,
                       const QDateTime& serverTime)
{
    queue_.dequeue(localId);
    // A read receipt can overtake the confirmation: with peerReadSeq_ at 12, number 11 is read at
    // once and 13 is merely sent. The result is captured as a value, because amend() may pass the
    // edit on to the store's thread. A row that is no longer unsent is left as it is, so a second
    // application has no effect.
    const auto confirmation = [=, isRead = seq > 0 && seq <= peerReadSeq_](MessageItem& row) {
        if (!row.isUnsent())
            return;
        row.seq = seq;
        isRead ? markRead(row) : row.setStatus(MessageStatus::sent);
        row.uploadProgress = MessageItem::noProgress;
        if (serverTime.isValid() && runsOnServerTime(row))
            row.createdAt = serverTime;
    };

    watches_.arrived(serverId);
    if (serverId == localId) {
        amend(localId, confirmation);
    } else if (window_.contains(serverId)) {
        // The echo came first and was not recognised, so it has a row of its own.
        discard(localId);
    } else if (const auto* shown = find(localId)) {
        auto row = *shown;
        row.id = serverId;
        confirmation(row);
        replace(localId, row);
    }
}

void Timeline::discard(const QString& id)
{
    watches_.discarded(id);
    queue_.dequeue(id);
    archive_.remove(id);
    window_.remove(id);
    emit removed(id);
}

void Timeline::amend(const QString& id, const RowEdit& edit)
{
    watches_.amended(id, edit);
    if (window_.contains(id))
        update(id, edit);
    else
        archive_.edit(id, edit);
}

void Timeline::revoke(const QString& id, const QString& revokerId)
{
    // Comes first, while the row still has the media fields that the revocation clears.
    evictMedia(id);
    // The lookup makes an entry even for an empty revoker, and isHidden() and upToDate() go by the
    // entry. A later call without a revoker keeps the known one.
    if (auto& revoker = revokers_[id]; !revokerId.isEmpty())
        revoker = revokerId;
    amend(id, revocation(revokerId));
    emit hidden(id);
}

void Timeline::erase(const QString& id)
{
    evictMedia(id);
    marks_.markDeleted(id);
    discard(id);
    emit hidden(id);
}

Task<> Timeline::clear()
{
    watches_.cleared();
    // If the newest row admitted so far is 40, receive() drops a late event for 38 from here on,
    // provided its time is no later than that of 40.
    clearedUpTo_ = newest_;
    queue_.dequeueChat(chatId_);
    marks_.clearBurnStates();
    // Needs the rows, so it runs before the window is emptied. This method is no coroutine: all
    // its steps run in the call, and the returned task stands for the store's removal alone.
    archive_.evictMediaCache(rows());
    const auto removal = archive_.removeChat(chatId_);
    window_.assign({});
    emit cleared();
    return removal;
}

void Timeline::markIncomingRead(qint64 seq)
{
    updateAll(window_.takeUnread(false, seq), markRead);
}

void Timeline::markOutgoingRead(qint64 seq)
{
    // Receipts may come out of order: 15 after 20 leaves 20.
    peerReadSeq_ = std::max(peerReadSeq_, seq);
    updateAll(window_.takeUnread(true, seq), markRead);
}

void Timeline::updateAll(const QStringList& ids, const RowEdit& edit)
{
    QList<MessageItem> changed;
    QList<MessageItem> toStore;
    for (const auto& id : ids) {
        const auto* before = find(id);
        if (!before)
            continue;
        // The edit works on a copy, and before stays valid because the window changes only after
        // the store has been given the rows.
        auto& row = changed.emplace_back(*before);
        edit(row);
        lockIfRead(row);
        if (row.burnLocked != before->burnLocked || row.burnCountdownSeconds != before->burnCountdownSeconds)
            marks_.recordBurnState(row);
        if (row.toMessageModel() != before->toMessageModel())
            toStore.append(row);
    }
    archive_.persistMessageItemsToStoreCache(toStore);
    for (const auto& row : changed)
        show(row);
}

void Timeline::replace(const QString& formerId, const MessageItem& row)
{
    if (formerId != row.id) {
        // The old id must not return from a load under way, nor be sent again from the queue.
        watches_.discarded(formerId);
        queue_.dequeue(formerId);
    }
    archive_.persistMessageUpdate(formerId, row);
    show(row);
}

void Timeline::show(const MessageItem& row)
{
    // A row that was kept for its sending leaves memory here once that has ended, unless it holds
    // an inline image.
    if (!isOpen_ && !staysWhileClosed(row)) {
        window_.removeKey(row.key);
        return;
    }
    window_.put(row);
    if (isBurnDue(row))
        emit burnDue(row.id);
}

void Timeline::showAll(const QList<MessageItem>& rows)
{
    window_.assign(rows);
    for (const auto& row : rows) {
        if (isBurnDue(row))
            emit burnDue(row.id);
    }
}

void Timeline::evictMedia(const QString& id)
{
    if (const auto* row = find(id))
        archive_.evictMediaCache({*row});
    else
        archive_.evictMediaOfRecord(id);
}

} // namespace jorvex
