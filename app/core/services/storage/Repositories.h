#pragma once

#include "core/services/storage/DatabaseService.h"
#include "core/services/storage/Records.h"
#include "core/services/storage/Sql.h"

// The signed-in account's view of the local store. Without a store or an account, reads are empty and
// writes are dropped, but for a store that a full disk keeps closed: there they fail as on a full disk.
// Every write is one transaction; a failure throws StoreError (see logStoreFailure).
namespace jorvex {

/// Binds the store to the account that it is used for.
class Repository {
public:
    Repository(DatabaseService& database, QString owner) : database_(database), owner_(std::move(owner)) {}

    /// Whether the disk has room to write, as far as can be told without writing.
    bool diskHasRoom() const { return database_.hasRoom(); }

protected:
    template <class Work>
    auto read(Work work) const
    {
        return database_.run(owner_, std::move(work));
    }

    Task<> write(std::function<void(sql::Connection&)> changes) const;

private:
    DatabaseService& database_;
    QString owner_;
};

/// Where a search of the stored messages goes on from. It means something only to the search that gave it.
struct SearchCursor {
    qint64 at = std::numeric_limits<qint64>::max();
    qint64 row = std::numeric_limits<qint64>::max();
    /// Among the messages without a time, which come after all others.
    bool undated = false;
    /// Past the window of the newest messages that a scan compared: the rest are compared at once.
    bool rest = false;

    bool operator==(const SearchCursor&) const = default;
};

/// One read of a search: the messages that may match, newest first, and where the next read starts.
struct SearchPage {
    QList<MessageModel> messages;
    /// None once every stored message has been looked at.
    std::optional<SearchCursor> next;
};

/// The stored messages of every conversation, open or not.
class MessageRepository : public Repository {
public:
    static constexpr int recentLimit = 50;
    static constexpr int searchPageSize = 120;
    /// How many of the newest stored messages one read of a term too short for the full-text index compares,
    /// while such a window fills a page.
    static constexpr int scannedPerPage = 20'000;

    /// Whether a system line or call record of that type and content shows the term. It is asked on the
    /// store's thread, and only the caller can tell: the store knows no displayed texts.
    using Shows = sql::Connection::Shows;

    MessageRepository(DatabaseService& database, QString owner, int scanned = scannedPerPage)
        : Repository(database, std::move(owner)), scanned_(scanned)
    {
    }

    /// A conversation's latest messages, newest first, and then its older unsent ones: no page from the
    /// server will ever bring those back.
    Task<QList<MessageModel>> recent(const QString& chatId) const;
    /// The highest stored sequence number of a conversation, or 0.
    Task<qint64> latestSeq(const QString& chatId) const;
    Task<std::optional<MessageModel>> find(const QString& id) const;
    /// The user's own messages, in every conversation, that are still marked as being sent, oldest first.
    Task<QList<MessageModel>> sending() const;
    /// One page, newest first from `from`, of at most `searchPageSize` messages in those chats whose text
    /// holds the term in any case: a text's content, a file's name, a contact card's name. Deleted and
    /// burn-after-read messages are left out; system and call messages are included where `shows` says
    /// that they show the term, all of them without it. A term of three characters or more is looked up in
    /// the full-text index; a shorter one is matched by the store itself, first in the next `scannedPerPage`
    /// messages (or as many as the repository was made with), so that a common term is found without looking
    /// at the rest, and once such a window falls short, in all the older messages at once, so that a rare
    /// term takes one read of the store. Messages without a time come last.
    Task<SearchPage> search(const QString& term, const QStringList& chatIds, SearchCursor from = {},
                            Shows shows = {}) const;

    /// Stores the messages, each in place of the one with its id.
    Task<> putAll(QList<MessageModel> messages) const;
    /// Where the time of a record that is still being sent here comes from, when the server's copy arrives.
    enum class UnsentTime { kept, servers };
    /// The same, but a record that the server has numbered stays as it is.
    Task<> putUnlessConfirmed(QList<MessageModel> messages, UnsentTime time = UnsentTime::servers) const;
    /// Stores a message whose id may have changed, in place of its former record.
    Task<> replace(const QString& formerId, MessageModel message) const;
    /// Edits a message if it is stored. The edit runs on the store's thread, so it captures only values.
    Task<> update(const QString& id, std::function<void(MessageModel&)> edit) const;
    Task<> remove(const QString& id) const;
    Task<> removeChat(const QString& chatId) const;

private:
    /// A write of messages, which keeps the search index from falling far behind.
    Task<> store(std::function<void(sql::Connection&)> changes) const;

    int scanned_;
};

/// The stored rows of the inbox.
class ChatRepository : public Repository {
public:
    static constexpr int recentLimit = 200;

    using Repository::Repository;

    /// The rows with the newest last message first, and those without one last.
    Task<QList<ChatModel>> recent() const;

    Task<> putAll(QList<ChatModel> chats) const;
    /// Leaves exactly these rows.
    Task<> replaceAll(QList<ChatModel> chats) const;
    /// Deletes a conversation's row and its messages.
    Task<> remove(const QString& chatId) const;
};

/// The stored snapshot of the contact book.
class UserRepository : public Repository {
public:
    using Repository::Repository;

    /// In the order in which they were stored.
    Task<QList<UserModel>> contacts() const;
    Task<> replaceContacts(QList<UserModel> contacts) const;
};

extern const Provider<MessageRepository> messageRepositoryProvider;
extern const Provider<ChatRepository> chatRepositoryProvider;
extern const Provider<UserRepository> userRepositoryProvider;

} // namespace jorvex
