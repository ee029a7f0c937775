#pragma once

#include "core/services/storage/OwedWipe.h"
#include "core/services/storage/Sql.h"

#include <QLockFile>

#include <atomic>

namespace jorvex {

/// The database on disk: who may open it, whose records it holds, what happens when it is damaged, and the
/// wipe that it owes. It is used on the store's thread only, but for oweWipe().
class StoreFile {
public:
    /// `onDiskFull` is called, on the store's thread, whenever the disk is too full to open or write the
    /// database.
    StoreFile(const QString& directory, std::function<void()> onDiskFull);

    /// Never fails: a database that does not open is discarded and made anew, and failing that there is none.
    /// A wipe that an earlier run owed is done before it returns.
    void open();
    bool isOpen() const { return connection_.has_value(); }

    void use(const QString& owner, const std::function<void(sql::Connection&)>& work);
    /// Deletes every record and hands the database to that owner, or to nobody.
    void wipe(const QString& newOwner);
    /// From any thread, before wipeOwed() is queued: notes that wipe on the disk, so that a start finishes
    /// it should this process end first. False when the note could not be written.
    [[nodiscard]] bool oweWipe();
    /// The wipe that oweWipe() noted.
    void wipeOwed();

private:
    void connect();
    void recreate();
    void recoverIfDamaged(const std::function<void()>& step);
    bool isDiskFull() const;
    void finishEarlierWipe();

    QString directory_;
    QString path_;
    QLockFile lock_;
    std::optional<sql::Connection> connection_;
    QString owner_;
    std::function<void()> onDiskFull_;
    OwedWipe owed_;
    /// Another process holds the database, which this one must then leave alone.
    std::atomic<bool> heldElsewhere_ = false;
};

} // namespace jorvex
