#pragma once

#include "core/services/storage/OwedWipe.h"
#include "core/services/storage/Sql.h"
#include "core/utils/ProfileLock.h"

#include <atomic>

namespace jorvex {

/// The database on disk: who may open it, whose records it holds, what happens when it is damaged, and the
/// wipe that it owes. It is used on the store's thread only, but for oweWipe() and hasRoom().
class StoreFile {
public:
    /// `onDiskFull` is called, on the store's thread, whenever the disk is too full to open or write the
    /// database.
    StoreFile(const QString& directory, std::function<void()> onDiskFull);

    /// Never fails: a database that does not open is discarded and made anew, and failing that there is none.
    /// A wipe that an earlier run owed is done before it returns. One that the disk had no room for is opened
    /// as soon as it is used with room on the disk again.
    void open();
    bool isOpen();
    /// Whether the disk has room to write, as far as can be told without writing. From any thread.
    bool hasRoom() const { return !isDiskFull(); }

    /// What use() is asked for: a change fails with StoreError while the disk has no room to open the store,
    /// where a read finds nothing.
    enum class Use { reads, changes };
    void use(const QString& owner, const std::function<void(sql::Connection&)>& work, Use what);
    /// Deletes every record and hands the database to that owner, or to nobody. Where the records cannot be
    /// deleted, on a full disk say, the database's files go with them, which needs no room.
    void wipe(const QString& newOwner);
    /// From any thread, before wipeOwed() is queued: notes that wipe on the disk, of that account's records
    /// or of all, so that a start finishes it should this process end first, and so that the process which
    /// holds the store finishes it when this one does not. False when the note could not be written.
    [[nodiscard]] bool oweWipe(const QString& account = {});
    /// The wipe that oweWipe() noted.
    void wipeOwed();
    /// That wipe is no longer owed, for what asked it was dropped.
    void withdrawWipe();
    /// The owner of the records that another process on the same profile asked to be wiped, or none.
    QString ownerOfWipeAskedElsewhere() const;

private:
    void connect();
    void openOnceThereIsRoom();
    void deleteRecords(const QString& newOwner);
    /// Closes the database and removes its files with its journal; false when one of them stays.
    bool discardFiles();
    void reconnect();
    void recreate();
    void recoverIfDamaged(const std::function<void()>& step);
    bool isDiskFull() const;
    void finishEarlierWipe();

    QString directory_;
    QString path_;
    ProfileLock lock_;
    std::optional<sql::Connection> connection_;
    QString owner_;
    std::function<void()> onDiskFull_;
    OwedWipe owed_;
    /// The database could not be opened for want of room on the disk.
    bool waitingForRoom_ = false;
};

} // namespace jorvex
