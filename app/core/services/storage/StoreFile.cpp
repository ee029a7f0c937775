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
    // A lock is stale only when its process has ended, however old it is.
    lock_.setStaleLockTime(0);
}

void StoreFile::open()
{
    if (!lock_.tryLock()) {
        // On a full disk even a lock that its process left behind cannot be taken over, for that takes a
        // file of its own: the lock looks held.
        const bool full = isDiskFull();
        logLine("Main") << "SQLite is not available:"
                        << (full ? "the disk is full"
                            : lock_.error() == QLockFile::LockFailedError
                                ? "another process holds the database"
                                : "its folder cannot be written");
        if (full)
            onDiskFull_();
        heldElsewhere_ = !full && lock_.error() == QLockFile::LockFailedError;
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
        if (full)
            onDiskFull_();
        else if (!inUse)
            recreate();
    }
    finishEarlierWipe();
}

void StoreFile::use(const QString& owner, const std::function<void(sql::Connection&)>& work)
{
    if (!connection_ || owner.isEmpty())
        return;
    if (owner != owner_)
        wipe(owner);
    recoverIfDamaged([&] { work(*connection_); });
}

void StoreFile::wipe(const QString& newOwner)
{
    if (!connection_)
        return;
    recoverIfDamaged([&] {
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
    });
}

bool StoreFile::oweWipe()
{
    // The records of another process are not this one's to wipe, now or at a start.
    return heldElsewhere_ || owed_.note();
}

void StoreFile::wipeOwed()
{
    owed_.takeUp();
    wipe({});
}

/// A wipe that an earlier run did not live to do comes before anything reads the store.
void StoreFile::finishEarlierWipe()
{
    if (!connection_ || !owed_.isOwed())
        return;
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
