#include "core/services/storage/Repositories.h"

#include "core/services/storage/MessageIndex.h"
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
    return read([changes = std::move(changes)](sql::Connection& database) {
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

Task<QList<MessageModel>> MessageRepository::search(const QString& term, const QStringList& chatIds,
                                                    int offset) const
{
    const auto wanted = [](const QByteArray& matching, const QByteArray& bound = {}) {
        return "WHERE " + bound + R"( NOT isDeleted AND NOT burnAfterRead
              AND +chatId IN (SELECT value FROM json_each(?1)) AND (type IN (?2, ?3) OR )" +
               matching + R"() ORDER BY createdAt DESC, rowid DESC LIMIT ?5 OFFSET ?6)";
    };
    const auto compared = "contains(" + messageIndex::searchedText("MessageModel") + ", ?4)";
    // The "+" keeps the query on the time index, where it stops at a full page instead of sorting all hits.
    static const auto scanned = wanted(compared);
    // Where the term is common, the newest messages fill the page at once; only a page that they leave short
    // needs the index, which finds every message that holds the term, to be sorted.
    static const auto recent = wanted(compared, "createdAt >= coalesce((SELECT createdAt FROM MessageModel "
                                                "ORDER BY createdAt DESC LIMIT 1 OFFSET " +
                                                    QByteArray::number(recentlyScanned - 1) + "), 0) AND");
    static const auto indexed = wanted("rowid IN (SELECT rowid FROM MessageText WHERE MessageText MATCH ?7)");
    const auto chats = QString::fromUtf8(toJsonBytes(QJsonArray::fromStringList(chatIds)));
    const bool useIndex = messageIndex::serves(term);
    const auto phrase = messageIndex::phrase(term);
    return read([=](sql::Connection& database) {
        const auto page = [&](const QByteArray& clauses, const auto&... more) {
            return messageModels.select(database, clauses, chats, MsgType::system, MsgType::call, term,
                                        searchPageSize, offset, more...);
        };
        if (!useIndex)
            return page(scanned);
        if (offset + searchPageSize <= recentlyScanned) {
            if (auto found = page(recent); found.size() == searchPageSize)
                return found;
        }
        return page(indexed, phrase);
    });
}

Task<> MessageRepository::putAll(QList<MessageModel> messages) const
{
    if (messages.isEmpty())
        return readyTask();
    return write([messages](sql::Connection& database) { messageModels.put(database, messages); });
}

Task<> MessageRepository::putUnlessConfirmed(QList<MessageModel> messages) const
{
    if (messages.isEmpty())
        return readyTask();
    return write([messages](sql::Connection& database) {
        for (const auto& message : messages) {
            if (const auto stored = findMessage(database, message.id); !stored || stored->seq <= 0)
                messageModels.put(database, {message});
        }
    });
}

Task<> MessageRepository::replace(const QString& formerId, MessageModel message) const
{
    return write([formerId, message](sql::Connection& database) {
        messageModels.remove(database, "WHERE id = ?", formerId);
        messageModels.put(database, {message});
    });
}

Task<> MessageRepository::update(const QString& id, std::function<void(MessageModel&)> edit) const
{
    return write([id, edit = std::move(edit)](sql::Connection& database) {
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
