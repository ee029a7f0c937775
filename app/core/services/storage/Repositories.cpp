#include "core/services/storage/Repositories.h"

#include "core/services/storage/MessageIndex.h"
#include "core/services/storage/MessageScan.h"
#include "core/services/storage/Schema.h"
#include "core/utils/Json.h"

namespace jorvex {
namespace {

template <class T>
std::unique_ptr<T> makeRepository()
{
    return std::make_unique<T>(databaseServiceProvider(), appContainer().accountId());
}

std::optional<MessageModel> findMessage(sql::Connection& database, const QString& id)
{
    const auto found = messageModels.select(database, "WHERE id = ?", id);
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

} // namespace

const Provider<MessageRepository> messageRepositoryProvider{Lifetime::account, makeRepository};
const Provider<ChatRepository> chatRepositoryProvider{Lifetime::account, makeRepository};
const Provider<UserRepository> userRepositoryProvider{Lifetime::account, makeRepository};

Task<> Repository::write(std::function<void(sql::Connection&)> changes) const
{
    return database_.write(owner_, [changes = std::move(changes)](sql::Connection& database) {
        database.transaction([&] { changes(database); });
    });
}

Task<QList<MessageModel>> MessageRepository::recent(const QString& chatId) const
{
    return read([chatId](sql::Connection& database) {
        auto messages = messageModels.select(
            database, "WHERE chatId = ? ORDER BY createdAt DESC, seq DESC LIMIT ?", chatId, recentLimit);
        // Ordered by an expression, so that the index on the status is used and not that on the time.
        const auto unsent =
            messageModels.select(database, "WHERE chatId = ? AND status IN (?, ?) ORDER BY +createdAt DESC",
                                 chatId, int(MsgStatus::sending), int(MsgStatus::failed));
        for (const auto& message : unsent) {
            if (std::ranges::find(messages, message.id, &MessageModel::id) == messages.end())
                messages.append(message);
        }
        return messages;
    });
}

Task<QList<MessageModel>> MessageRepository::sending() const
{
    return read([](sql::Connection& database) {
        return messageModels.select(database, "WHERE status = ? AND isOutgoing ORDER BY createdAt, rowid",
                                    int(MsgStatus::sending));
    });
}

Task<qint64> MessageRepository::latestSeq(const QString& chatId) const
{
    return read([chatId](sql::Connection& database) {
        const auto latest =
            messageModels.select(database, "WHERE chatId = ? ORDER BY seq DESC LIMIT 1", chatId);
        return latest.isEmpty() ? 0 : latest.first().seq;
    });
}

Task<std::optional<MessageModel>> MessageRepository::find(const QString& id) const
{
    return read([id](sql::Connection& database) { return findMessage(database, id); });
}

namespace {

/// What every page of a search asks beside its own clauses: ?1 the chats as a JSON array.
const QByteArray shown =
    "NOT isDeleted AND NOT burnAfterRead AND +chatId IN (SELECT value FROM json_each(?1))";

/// That the message holds the term ?N: in its searched text, or as a system line or call record that
/// shows it (see MessageRepository::Shows).
QByteArray holds(const QByteArray& term)
{
    return "(CASE WHEN MessageModel.type IN (" + QByteArray::number(int(MsgType::system)) + ", " +
           QByteArray::number(int(MsgType::call)) +
           ") THEN shows(MessageModel.type, MessageModel.content) ELSE contains(" +
           messageIndex::searchedText("MessageModel") + ", " + term + ") END)";
}

/// A page of the full-text index, in the order of its keys, which is the messages' order in time.
SearchPage indexedPage(sql::Connection& database, const QString& chats, const QString& term,
                       SearchCursor from)
{
    static const auto clauses = "WHERE MessageSearch MATCH ?2 AND MessageSearch.rowid < ?3 AND " + shown +
                                " AND " + holds("?5") + " ORDER BY MessageSearch.rowid DESC LIMIT ?4";
    static const auto joined = "MessageSearch CROSS JOIN MessageModel ON " +
                               messageIndex::isKeyed("MessageModel", "MessageSearch.rowid");
    SearchPage page{messageModels.selectFrom(database, joined, clauses, chats, messageIndex::query(term),
                                             from.at, MessageRepository::searchPageSize, term)};
    if (page.messages.size() == MessageRepository::searchPageSize) {
        auto key = database.query("SELECT " + messageIndex::keyOf("MessageModel") +
                                      " FROM MessageModel WHERE id = ?",
                                  page.messages.last().id);
        if (key.step())
            page.next = SearchCursor{.at = key.integer(0).value_or(0)};
    }
    return page;
}

/// The two runs of a scan: the messages with a time, newest first, and then those without one.
struct ScanRun {
    /// Of the messages before the place (?2, ?3) and at or after (?4, ?5).
    QByteArray within;
    QByteArray order;
    /// The same order among the rows of a scan's arms, which name their rowid `place`.
    QByteArray placeOrder;
};

const ScanRun datedRun{"(createdAt, rowid) < (?2, ?3) AND (createdAt, rowid) >= (?4, ?5)",
                       "createdAt DESC, rowid DESC", "createdAt DESC, place DESC"};
const ScanRun undatedRun{"createdAt IS NULL AND rowid < ?3 AND rowid >= ?5", "rowid DESC", "place DESC"};

/// That the text holds the term ?6 in any case: one of the LIKE patterns from ?8 on, or where LIKE cannot
/// tell, a comparison of each text.
QByteArray matched(const QByteArray& text, qsizetype patterns)
{
    if (patterns == 0)
        return "contains(" + text + ", ?6)";
    QByteArrayList alternatives;
    for (qsizetype pattern = 0; pattern < patterns; ++pattern)
        alternatives.append(text + " LIKE ?" + QByteArray::number(8 + pattern) + " ESCAPE '\\'");
    return '(' + alternatives.join(" OR ") + ')';
}

/// The newest ?7 messages of the run that are read through `index` and meet `first`, which leaves most of
/// the others out at once, and `last`.
QByteArray scanArm(const ScanRun& run, const QByteArray& index, const QByteArray& first,
                   const QByteArray& last)
{
    return "SELECT * FROM (SELECT rowid AS place, * FROM MessageModel " + index + " WHERE " + first +
           " AND " + run.within + " AND " + shown + " AND " + last + " ORDER BY " + run.order + " LIMIT ?7)";
}

/// A scan of the run for the term, in three arms: the texts, which LIKE matches; the files, contact cards,
/// system lines and calls, which are few; and the texts with a U+0000, which LIKE reads only up to it. A
/// window of the newest messages is read through the index of their times. The rest of the messages with a
/// time are read in the table's own order, which is quicker than looking up each of them from that index.
QByteArray scan(const ScanRun& run, bool wholeTable, qsizetype patterns)
{
    static const QByteArray byTime = "INDEXED BY MessageModel_createdAt";
    const auto searched = messageIndex::searchedText("MessageModel");
    const auto texts =
        scanArm(run, wholeTable ? "NOT INDEXED" : byTime,
                matched("content", patterns) + " AND type = " + QByteArray::number(int(MsgType::text)), "1");
    const auto others = scanArm(
        run, wholeTable ? "INDEXED BY MessageModel_type" : byTime,
        "type IN (" + QByteArray::number(int(MsgType::file)) + ", " +
            QByteArray::number(int(MsgType::contact)) + ", " + QByteArray::number(int(MsgType::system)) +
            ", " + QByteArray::number(int(MsgType::call)) + ")",
        "(CASE WHEN type IN (" + QByteArray::number(int(MsgType::system)) + ", " +
            QByteArray::number(int(MsgType::call)) + ") THEN shows(type, content) ELSE " +
            matched(searched, patterns) + " END)");
    const auto withNuls = scanArm(run, QByteArray("INDEXED BY ") + messageScan::withNuls,
                                  messageScan::hasNul("MessageModel"), "contains(" + searched + ", ?6)");
    return '(' + texts + " UNION " + others + " UNION " + withNuls + ')';
}

/// A page of a scan through the stored messages, by their time and then their rowid: first the newest
/// `scanned` of them, a window at a time while a window fills a page, and then the rest at once.
SearchPage scannedPage(sql::Connection& database, const QString& chats, const QString& term,
                       SearchCursor from, int scanned)
{
    const auto& run = from.undated ? undatedRun : datedRun;
    const bool windowed = !from.undated && !from.rest;
    const auto last =
        SearchCursor{.at = std::numeric_limits<qint64>::min(), .row = std::numeric_limits<qint64>::min()};
    // Where the window ends, read from the time index: the last message that it compares, and whether any
    // is left behind that.
    std::optional<SearchCursor> end;
    bool beyond = false;
    if (windowed) {
        auto bound = database.query("SELECT createdAt, rowid FROM MessageModel WHERE " + run.within +
                                        " ORDER BY " + run.order + " LIMIT 2 OFFSET ?1",
                                    qint64(scanned - 1), from.at, from.row, last.at, last.row);
        if (bound.step())
            end = SearchCursor{.at = bound.integer(0).value_or(0), .row = bound.integer(1).value_or(0)};
        beyond = end && bound.step();
    }

    const auto patterns = messageScan::likePatterns(term);
    const auto until = end.value_or(last);
    SearchPage page{messageModels.selectFrom(database, scan(run, !windowed && !from.undated, patterns.size()),
                                             "ORDER BY " + run.placeOrder + " LIMIT ?7", chats, from.at,
                                             from.row, until.at, until.row, term,
                                             MessageRepository::searchPageSize, patterns)};
    if (page.messages.size() == MessageRepository::searchPageSize) {
        auto place =
            database.query("SELECT createdAt, rowid FROM MessageModel WHERE id = ?", page.messages.last().id);
        if (place.step()) {
            page.next = SearchCursor{.at = place.integer(0).value_or(0),
                                     .row = place.integer(1).value_or(0),
                                     .undated = from.undated,
                                     .rest = from.rest};
        }
    } else if (beyond) {
        page.next = SearchCursor{.at = end->at, .row = end->row, .rest = true};
    } else if (!from.undated &&
               database.query("SELECT 1 FROM MessageModel WHERE createdAt IS NULL LIMIT 1").step()) {
        page.next = SearchCursor{.undated = true};
    }
    return page;
}

} // namespace

Task<SearchPage> MessageRepository::search(const QString& term, const QStringList& chatIds, SearchCursor from,
                                           Shows shows) const
{
    const auto chats = QString::fromUtf8(toJsonBytes(QJsonArray::fromStringList(chatIds)));
    return read([=, scanned = scanned_](sql::Connection& database) {
        return database.showing(shows, [&] {
            if (!messageIndex::serves(term))
                return scannedPage(database, chats, term, from, scanned);
            messageIndex::catchUp(database);
            return indexedPage(database, chats, term, from);
        });
    });
}

Task<> MessageRepository::store(std::function<void(sql::Connection&)> changes) const
{
    return write([changes = std::move(changes)](sql::Connection& database) {
        changes(database);
        messageIndex::keepUp(database);
    });
}

Task<> MessageRepository::putAll(QList<MessageModel> messages) const
{
    if (messages.isEmpty())
        return readyTask();
    return store([messages](sql::Connection& database) { messageModels.put(database, messages); });
}

Task<> MessageRepository::putUnlessConfirmed(QList<MessageModel> messages, UnsentTime time) const
{
    if (messages.isEmpty())
        return readyTask();
    return store([messages, time](sql::Connection& database) {
        for (auto message : messages) {
            const auto stored = findMessage(database, message.id);
            if (stored && stored->seq > 0)
                continue;
            if (stored && time == UnsentTime::kept)
                message.createdAt = stored->createdAt;
            messageModels.put(database, {message});
        }
    });
}

Task<> MessageRepository::replace(const QString& formerId, MessageModel message) const
{
    return store([formerId, message](sql::Connection& database) {
        messageModels.remove(database, "WHERE id = ?", formerId);
        messageModels.put(database, {message});
    });
}

Task<> MessageRepository::update(const QString& id, std::function<void(MessageModel&)> edit) const
{
    return store([id, edit = std::move(edit)](sql::Connection& database) {
        if (auto message = findMessage(database, id)) {
            edit(*message);
            messageModels.put(database, {*message});
        }
    });
}

Task<> MessageRepository::remove(const QString& id) const
{
    return write([id](sql::Connection& database) { messageModels.remove(database, "WHERE id = ?", id); });
}

Task<> MessageRepository::removeChat(const QString& chatId) const
{
    return write(
        [chatId](sql::Connection& database) { messageModels.remove(database, "WHERE chatId = ?", chatId); });
}

Task<QList<ChatModel>> ChatRepository::recent() const
{
    return read([](sql::Connection& database) {
        return chatModels.select(database, "ORDER BY lastMessageTime DESC NULLS LAST LIMIT ?", recentLimit);
    });
}

Task<> ChatRepository::putAll(QList<ChatModel> chats) const
{
    return write([chats](sql::Connection& database) { chatModels.put(database, chats); });
}

Task<> ChatRepository::replaceAll(QList<ChatModel> chats) const
{
    return write([chats](sql::Connection& database) {
        chatModels.remove(database);
        chatModels.put(database, chats);
    });
}

Task<> ChatRepository::remove(const QString& chatId) const
{
    return write([chatId](sql::Connection& database) {
        messageModels.remove(database, "WHERE chatId = ?", chatId);
        chatModels.remove(database, "WHERE id = ?", chatId);
    });
}

Task<QList<UserModel>> UserRepository::contacts() const
{
    return read([](sql::Connection& database) {
        return userModels.select(database, "WHERE isContact ORDER BY rowid");
    });
}

Task<> UserRepository::replaceContacts(QList<UserModel> contacts) const
{
    return write([contacts](sql::Connection& database) {
        userModels.remove(database, "WHERE isContact");
        userModels.put(database, contacts);
    });
}

} // namespace jorvex
