/*
 * Puts the server's pages, the stored rows and the rows in memory into one list, newest first, and
 * builds the edits that change single rows. Both merges pick rows by id or payment through RowSet
 * and end with the sort; the page merge then dedupes, so that the local and the server's row of
 * one payment become one. displayPosition() walks a list in the order that the sort makes, so both
 * must use the same comparators.
 */
#include "domain/chat/messages/timeline/RowRules.h"

#include "core/i18n/AppLanguage.h"
#include "domain/chat/models/ChatCountdown.h"

namespace jorvex {
namespace {

constexpr auto echoMaxAge = 15s;
constexpr auto echoMaxSkew = 6s;

bool newerByTime(const MessageItem& a, const MessageItem& b)
{
    return std::tie(a.createdAt, a.seq, a.id) > std::tie(b.createdAt, b.seq, b.id);
}

bool newerBySeq(const MessageItem& a, const MessageItem& b)
{
    return std::tie(a.seq, a.createdAt, a.id) > std::tie(b.seq, b.createdAt, b.id);
}

bool supersedes(const MessageItem& later, const MessageItem& kept)
{
    // A server id beats a local one even if neither row has a number yet.
    return later.seq > kept.seq || (kept.id.startsWith("local_") && !later.id.startsWith("local_"));
}

/// Tells whether a row is among others, by its id or as the same payment.
class RowSet {
public:
    explicit RowSet(const QList<MessageItem>& rows)
    {
        for (const auto& row : rows)
            add(row);
    }

    void add(const MessageItem& row)
    {
        ids_.insert(row.id);
        if (const auto key = walletMessageKey(row); !key.isEmpty())
            walletKeys_.insert(key);
    }

    bool contains(const MessageItem& row) const
    {
        // A row without a payment key matches by id alone, since add() never stores an empty key.
        return ids_.contains(row.id) || walletKeys_.contains(walletMessageKey(row));
    }

private:
    QSet<QString> ids_;
    QSet<QString> walletKeys_;
};

} // namespace

// Numbered rows go by number and the others by time. One comparator for both would contradict
// itself, so this sorts by time first and then deals the numbered rows of each chat, by number,
// into the places they hold together. With number 5 at 10:03, an unsent row at 10:02 and number 6
// at 10:01, the first pass gives 5, unsent, 6 and the second 6, unsent, 5.
QList<MessageItem> sortMessageItemsNewestFirst(QList<MessageItem> items)
{
    std::ranges::sort(items, newerByTime);
    QHash<QString, QList<qsizetype>> numberedByChat;
    for (qsizetype position = 0; position < items.size(); ++position) {
        if (items.at(position).seq > 0)
            numberedByChat[items.at(position).chatId].append(position);
    }
    for (const auto& positions : std::as_const(numberedByChat)) {
        QList<MessageItem> numbered;
        for (const auto position : positions)
            numbered.append(std::move(items[position]));
        std::ranges::sort(numbered, newerBySeq);
        for (qsizetype index = 0; index < positions.size(); ++index)
            items[positions.at(index)] = std::move(numbered[index]);
    }
    return items;
}

int displayPosition(const QList<MessageItem>& rows, const MessageItem& row)
{
    int position = 0;
    int passed = 0;
    for (const auto& other : rows) {
        if (other.key == row.key)
            continue;
        ++passed;
        // An older unnumbered row does not end the search for a numbered one, since a higher
        // number may still follow it. For number 5 at 10:03 against an unsent row at 10:02 and
        // number 6 at 10:01, the first is passed over and the second makes the position 2.
        const bool bothNumbered = other.seq > 0 && row.seq > 0;
        if (bothNumbered ? newerBySeq(other, row) : newerByTime(other, row))
            position = passed;
        else if (bothNumbered || row.seq <= 0)
            break;
    }
    return position;
}

QString walletMessageId(const QString& content)
{
    return Json::tryParse(content.toUtf8()).value_or(Json())["id"].text().trimmed();
}

QString walletMessageKey(const MessageItem& row)
{
    const bool isRedPacket = row.type == MessageItemType::redPacket;
    if ((!isRedPacket && row.type != MessageItemType::transfer) || row.isUnconfirmedPayment)
        return {};
    const auto id = walletMessageId(row.content);
    return id.isEmpty() ? id : (isRedPacket ? "redPacket:" : "transfer:") + id;
}

QList<MessageItem> dedupeWalletMessages(const QList<MessageItem>& rows)
{
    QList<MessageItem> kept;
    QHash<QString, qsizetype> positions;
    for (const auto& row : rows) {
        const auto key = walletMessageKey(row);
        // The empty key is never entered, so rows without a payment key all pass. The positions
        // stay valid because kept only grows.
        if (!positions.contains(key)) {
            if (!key.isEmpty())
                positions.insert(key, kept.size());
            kept.append(row);
        } else if (auto& first = kept[positions.value(key)]; supersedes(row, first)) {
            first = row;
        }
    }
    return kept;
}

bool isEchoOf(const MessageItem& echo, const MessageItem& row, const QDateTime& now)
{
    // An unsent row from 10:00:00 matches an echo stamped 10:00:05 as long as now is before
    // 10:00:15, and none stamped 10:00:06 or later. The skew counts in both directions, as the two
    // times may come from different clocks.
    if (!echo.isOutgoing || !row.isUnsent() || echo.type != row.type ||
        Duration(row.createdAt.msecsTo(now)) >= echoMaxAge ||
        Duration(std::abs(row.createdAt.msecsTo(echo.createdAt))) >= echoMaxSkew)
        return false;
    switch (row.type) {
    case MessageItemType::text:
        return row.status == MessageStatus::sending && row.content == echo.content;
    case MessageItemType::video:
    case MessageItemType::voice:
    case MessageItemType::file:
        return !row.mediaUrl.isEmpty() && row.mediaUrl == echo.mediaUrl;
    default:
        return false;
    }
}

bool runsOnServerTime(const MessageItem& row)
{
    return row.isGif() || (row.type == MessageItemType::text && ChatCountdown::tryParse(row.content));
}

MessageItem reconciled(const MessageItem& shown, MessageItem fresh)
{
    if (shown.isDeleted && !fresh.isDeleted)
        return shown;
    // The readable content stays, while id, number, status and reactions follow the server. A
    // revoked placeholder skips this, so that the revocation still takes effect.
    if (fresh.isPlaceholder && !fresh.isDeleted) {
        auto readable = shown;
        readable.id = fresh.id;
        readable.seq = fresh.seq;
        readable.setStatus(fresh.status);
        readable.isRead = fresh.isRead;
        readable.reactions = fresh.reactions;
        fresh = readable;
    }
    fresh.key = shown.key;
    if (!runsOnServerTime(fresh))
        fresh.createdAt = shown.createdAt;
    if (fresh.seq <= 0)
        fresh.seq = shown.seq;
    // This relies on the values of MessageStatus rising as delivery progresses.
    if (shown.isConfirmed() && shown.status > fresh.status) {
        fresh.status = shown.status;
        fresh.isRead = shown.isRead;
    }
    if (fresh.burnAfterRead && !fresh.isDeleted) {
        fresh.burnLocked = shown.burnLocked;
        fresh.burnCountdownSeconds = shown.burnCountdownSeconds;
    }
    return fresh;
}

QList<MessageItem> mergeServerMessageSnapshot(const QList<MessageItem>& current, const ServerSnapshot& page)
{
    const RowSet incoming(page.rows);
    qint64 highestSeq = 0;
    for (const auto& row : page.rows)
        highestSeq = std::max(highestSeq, row.seq);

    auto merged = page.rows;
    for (const auto& row : current) {
        // For a page of 51 to 100 with olderThanSeq 51, rows 40 and 101 stay, while a confirmed 70
        // that the page lacks goes unless it has just arrived. A page without numbers makes no row
        // count as newer, so an empty one does not keep everything.
        const bool isBeyondPage =
            row.seq > 0 && (row.seq < page.olderThanSeq || (highestSeq > 0 && row.seq > highestSeq));
        if (!incoming.contains(row) && (isBeyondPage || row.isUnsent() || page.arrivedIds.contains(row.id)))
            merged.append(row);
    }
    return dedupeWalletMessages(sortMessageItemsNewestFirst(std::move(merged)));
}

QList<MessageItem> mergeCachedMessageSnapshot(const QList<MessageItem>& cached, QList<MessageItem> current)
{
    RowSet known(current);
    // Deduped first, so that the server's copy of a payment is the one offered even if the local
    // one is stored ahead of it.
    for (const auto& row : dedupeWalletMessages(cached)) {
        if (!known.contains(row)) {
            known.add(row);
            current.append(row);
        }
    }
    return sortMessageItemsNewestFirst(std::move(current));
}

RowEdit revocation(const QString& revokerId)
{
    // The line is picked when the edit is made, not when it runs, so a repeated application writes
    // the same text.
    return [revokerId,
            line = pickText("此消息已撤回", "此訊息已撤回", "This message was revoked")](MessageItem& row) {
        row.isDeleted = true;
        row.content = line;
        if (!revokerId.isEmpty())
            row.revokedBy = revokerId;
        row.replyTo = {};
        row.latitude = row.longitude = std::nullopt;
        row.burnLocked = false;
        row.burnCountdownSeconds = 0;
        for (auto* text : {&row.mediaUrl, &row.thumbnail, &row.fileName, &row.contactUserId, &row.contactName,
                           &row.contactAvatar, &row.contactUsername, &row.locationTitle, &row.address})
            text->clear();
    };
}

RowEdit textEdit(const QString& text)
{
    // The time is fixed here, so that a second application changes nothing. A deleted row is left
    // alone, or the edit would put text back into it.
    return [text, now = Clock::now()](MessageItem& row) {
        if (row.isDeleted)
            return;
        row.content = text;
        row.isEdited = true;
        row.editedAt = now;
    };
}

RowEdit reactionAdded(const QString& emoji, const QString& userId, const QString& userName)
{
    return [added = MessageReaction{emoji, userId, userName, Clock::now()}](MessageItem& row) {
        const auto isSame = [&](const MessageReaction& reaction) {
            return reaction.emoji == added.emoji && reaction.userId == added.userId;
        };
        if (std::ranges::none_of(row.reactions, isSame))
            row.reactions.append(added);
    };
}

RowEdit reactionRemoved(const QString& emoji, const QString& userId)
{
    return [emoji, userId](MessageItem& row) {
        row.reactions.removeIf([&](const MessageReaction& reaction) {
            return reaction.emoji == emoji && reaction.userId == userId;
        });
    };
}

RowEdit sendFailure(const QString& videoFailure)
{
    return [videoFailure](MessageItem& row) {
        if (row.status != MessageStatus::sending)
            return;
        row.setStatus(MessageStatus::failed);
        row.videoFailure = videoFailure;
    };
}

} // namespace jorvex
