#pragma once

#include "core/services/storage/SerialWorker.h"
#include "core/state/Container.h"

#include <QFileSystemWatcher>

#include <stdexcept>

namespace jorvex {

namespace sql {
class Connection;
}
class StoreFile;

/// The database failed: a full disk, a damaged file. A failed write has changed nothing.
class StoreError : public std::runtime_error {
public:
    StoreError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

    /// SQLite's primary result code.
    int code() const { return code_; }
    /// The disk had no room for the write.
    bool isDiskFull() const;

private:
    int code_;
};

/// The local store: a cache of one account's messages, chats and contacts, used through the repositories.
/// Its work runs off the UI thread in the order of the calls, so a read sees every write asked for before it.
class DatabaseService : public QObject {
    Q_OBJECT

public:
    /// Starts opening the database in that folder; calls made meanwhile wait for it.
    explicit DatabaseService(const QString& directory);
    ~DatabaseService() override;

    /// False when this run has no store: it could not be opened, its disk is full, or another process holds
    /// it. A store that a full disk kept closed opens once it is used with room on the disk again.
    Task<bool> isOpen();
    /// Empties every collection, whoever owns them. The wipe is certain from the call on: should the process
    /// end before it is done, the next start does it before anything reads the store.
    Task<> clear();
    /// The same in two steps, for a wipe that is certain before it can begin: notes on the disk that the
    /// records of that account are to go, which the next start does should the process end first, and
    /// which the process that holds the store does when another process on the profile asks it.
    void oweWipe(const QString& account);
    /// The wipe that oweWipe() noted; or else its note is withdrawn.
    Task<> wipeNoted();
    void withdrawWipe();
    /// Whether the store's disk has room to write, as far as can be told without writing.
    bool hasRoom() const;

    /// Runs `work(sql::Connection&)` on the records of `owner`, first wiping those of anybody else. Without
    /// a store or an owner it does not run, and the result is empty. For changes, see write().
    template <class Work, class T = std::invoke_result_t<Work&, sql::Connection&>>
    Task<T> run(const QString& owner, Work work)
    {
        return worker_.run([this, owner, work = std::move(work)]() -> T {
            if constexpr (std::is_void_v<T>) {
                use(owner, work);
            } else {
                T result{};
                use(owner, [&](sql::Connection& connection) { result = work(connection); });
                return result;
            }
        });
    }
    /// The same for changes, which fail with StoreError while the disk has had no room to open the store, so
    /// that the caller may keep what it could not write as it does when an open store finds no room.
    Task<> write(const QString& owner, std::function<void(sql::Connection&)> changes);

signals:
    /// The store could not be opened or written because its disk is full. Told at most once a minute, on the
    /// UI thread.
    void diskFull();
    /// Another process on the same profile, which could not open the store, signed out the account whose
    /// records the store holds, and noted their wipe. A program holds its profile alone, so that process is
    /// one of an earlier version, which does not, running beside this one.
    void wipeAskedElsewhere(const QString& account);

private:
    void use(const QString& owner, const std::function<void(sql::Connection&)>& work, bool changes = false);
    /// Called on the store's thread.
    void noteDiskFull();
    void tellDiskFull();
    Task<> checkWipeAskedElsewhere();

    std::unique_ptr<StoreFile> file_;
    SerialWorker worker_;
    QDateTime lastToldFull_;
    QFileSystemWatcher folder_;
    bool checkingFolder_ = false;
    bool checkAgain_ = false;
    /// The wipes noted by oweWipe() whose note did not reach the disk.
    int unnoted_ = 0;
};

extern const Provider<DatabaseService> databaseServiceProvider;

/// For a write whose failure costs only the cache: logs "[component] what: error" and ends normally. While
/// the disk is full, such a failure of one kind is logged once a minute.
Task<> logStoreFailure(Task<> write, const char* component, QString what);

} // namespace jorvex
