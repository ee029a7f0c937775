#include "core/services/storage/StoreFile.h"

#include "core/services/storage/DatabaseService.h"
#include "core/services/storage/MessageIndex.h"
#include "core/services/storage/MessageScan.h"
#include "core/services/storage/Schema.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"

#include <QFile>

#include <sqlite3.h>

namespace jorvex {
namespace {

constexpr Duration openTimeout = 10s;

} // namespace

StoreFile::StoreFile(const QString& directory, std::function<void()> onDiskFull)
    : directory_(directory),
      path_(directory + "/default.sqlite"),
      lock_(path_ + ".lock"),
      onDiskFull_(std::move(onDiskFull)),
      owed_(path_ + ".wipe")
{
}

void StoreFile::open()
{
    waitingForRoom_ = false;
    if (!lock_.isLocked() && !lock_.tryLock()) {
        // On a full disk even a lock that its process left behind cannot be taken over, for that takes a
        // file of its own: the lock looks held.
        const bool full = isDiskFull();
        logLine("Main") << "SQLite is not available:"
                        << (full ? "the disk is full"
                            : lock_.error() == QLockFile::LockFailedError
                                ? "another process holds the database"
                                : "its folder cannot be written");
        if (full) {
            waitingForRoom_ = true;
            onDiskFull_();
        }
        return;
    }
    try {
        connect();
    } catch (const StoreError& error) {
        // Busy means that a program which ignores the lock file has the database open; a full disk, that
        // the database may well be sound. Neither is mended by deleting it.
        const bool inUse = error.code() == SQLITE_BUSY;
        const bool full = error.code() == SQLITE_FULL || isDiskFull();
        logLine("Main").nospace() << "SQLite initialization failed: " << error.what()
                                  << (inUse || full ? "" : ", attempting cleanup...");
        if (full) {
            waitingForRoom_ = true;
            onDiskFull_();
        } else if (!inUse) {
            recreate();
        }
    }
    finishEarlierWipe();
}

bool StoreFile::isOpen()
{
    openOnceThereIsRoom();
    return connection_.has_value();
}

/// A store that a full disk kept closed opens when it is next used with room, so that what the run holds in
/// memory is written then and not lost with the process.
void StoreFile::openOnceThereIsRoom()
{
    if (connection_ || !waitingForRoom_ || isDiskFull())
        return;
    logLine("Main") << "The disk has room again: opening SQLite";
    open();
}

void StoreFile::use(const QString& owner, const std::function<void(sql::Connection&)>& work, Use what)
{
    if (owner.isEmpty())
        return;
    openOnceThereIsRoom();
    if (connection_ && owner != owner_)
        wipe(owner);
    if (!connection_) {
        if (what == Use::changes && waitingForRoom_) {
            // The caller keeps what it could not write, as it does when an open store finds no room.
            onDiskFull_();
            throw StoreError(SQLITE_FULL, sqlite3_errstr(SQLITE_FULL));
        }
        return;
    }
    recoverIfDamaged([&] { work(*connection_); });
}

void StoreFile::wipe(const QString& newOwner)
{
    if (!connection_) {
        // A store that the disk had no room to open still holds its records on it. Its files are this
        // process's to remove when it holds their lock, or when nobody does but a process that has ended.
        const bool ours =
            lock_.isLocked() || !QFile::exists(path_ + ".lock") || lock_.isLeftByAnEndedProcess();
        if (waitingForRoom_ && ours && discardFiles())
            owed_.settle();
        return;
    }
    try {
        recoverIfDamaged([&] { deleteRecords(newOwner); });
    } catch (const StoreError& error) {
        // Deleting records takes room on the disk, for the journal; removing the files takes none. What
        // cannot be wiped must not stay to be read.
        logLine("Main") << "SQLite could not wipe its records, so its files are removed:" << error.what();
        if (!discardFiles())
            throw;
        owed_.settle();
        reconnect();
        try {
            if (connection_)
                deleteRecords(newOwner);
        } catch (const StoreError& again) {
            // The fresh store holds nothing; the next use that names an owner gives it one.
            logLine("Main") << "SQLite could not name the owner of the fresh store:" << again.what();
        }
    }
}

void StoreFile::deleteRecords(const QString& newOwner)
{
    auto& database = *connection_;
    database.transaction([&] {
        messageModels.remove(database);
        messageIndex::clear(database);
        chatModels.remove(database);
        userModels.remove(database);
        database.execute("DELETE FROM Owner");
        database.execute("INSERT INTO Owner VALUES (?)", newOwner);
    });
    owner_ = newOwner;
    // Otherwise the journal would keep copies of what was deleted. The checkpoint also puts the wipe on
    // the disk, which a commit under these settings leaves to it.
    database.execute("PRAGMA wal_checkpoint(TRUNCATE)");
    owed_.settle();
}

bool StoreFile::discardFiles()
{
    // The only connection closes first, so the journal that it leaves belongs to nobody.
    connection_.reset();
    owner_.clear();
    bool removed = true;
    for (const QString suffix : {"", "-wal", "-shm"}) {
        const auto file = path_ + suffix;
        if (QFile::exists(file) && !QFile::remove(file))
            removed = false;
    }
    if (!removed)
        logLine("Main") << "SQLite's files could not be removed";
    return removed;
}

void StoreFile::reconnect()
{
    try {
        connect();
    } catch (const StoreError& error) {
        logLine("Main") << "SQLite could not be made anew:" << error.what();
        connection_.reset();
        if (error.code() == SQLITE_FULL || isDiskFull()) {
            waitingForRoom_ = true;
            onDiskFull_();
        }
    }
}

bool StoreFile::oweWipe(const QString& account)
{
    // Also where another process holds the store: it is that process which finishes the wipe, or the next
    // start.
    return owed_.note(account);
}

void StoreFile::wipeOwed()
{
    owed_.takeUp();
    wipe({});
}

void StoreFile::withdrawWipe()
{
    owed_.takeUp();
    owed_.settle();
}

QString StoreFile::ownerOfWipeAskedElsewhere() const
{
    return connection_ && !owner_.isEmpty() && owed_.isOwedByAnother() && owed_.isOwedTo(owner_) ? owner_
                                                                                                 : QString();
}

/// A wipe that an earlier run did not live to do comes before anything reads the store.
void StoreFile::finishEarlierWipe()
{
    if (!connection_ || !owed_.isOwed())
        return;
    // A note of another account's wipe: its records went when the store changed hands.
    if (!owed_.isOwedTo(owner_))
        return owed_.settle();
    try {
        wipe({});
    } catch (const StoreError& error) {
        // What cannot be wiped must not be read: the database goes whole.
        logLine("Main") << "SQLite could not finish the wipe that a sign-out left:" << error.what();
        recreate();
        if (connection_)
            owed_.settle();
    }
}

void StoreFile::connect()
{
    sql::Connection database(path_, openTimeout);
    database.execute("PRAGMA journal_mode = WAL");
    database.execute("PRAGMA synchronous = NORMAL");
    database.execute("PRAGMA secure_delete = ON");
    database.execute("PRAGMA recursive_triggers = ON");
    database.transaction([&] {
        messageModels.prepare(database);
        messageIndex::prepare(database);
        messageScan::prepare(database);
        chatModels.prepare(database);
        userModels.prepare(database);
        database.execute("CREATE TABLE IF NOT EXISTS Owner (accountId TEXT)");
        auto row = database.query("SELECT accountId FROM Owner");
        owner_ = row.step() ? row.text(0) : QString();
    });
    connection_ = std::move(database);
}

void StoreFile::recreate()
{
    // The journal is SQLite's alone: it drops one that belongs to no database.
    connection_.reset();
    QFile::remove(path_);
    try {
        connect();
        logLine("Main") << "SQLite reopened after cleanup";
    } catch (const StoreError& error) {
        logLine("Main") << "SQLite retry also failed:" << error.what();
    }
}

/// Damage can lie in a page that opening never reads. The step fails, but the next one finds a fresh store.
void StoreFile::recoverIfDamaged(const std::function<void()>& step)
{
    try {
        step();
    } catch (const StoreError& error) {
        if (error.code() == SQLITE_CORRUPT || error.code() == SQLITE_NOTADB)
            recreate();
        if (error.code() == SQLITE_FULL)
            onDiskFull_();
        throw;
    }
}

bool StoreFile::isDiskFull() const
{
    return jorvex::isDiskFull(directory_);
}

} // namespace jorvex
