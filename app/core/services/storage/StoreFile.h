#pragma once

#include "core/services/storage/Sql.h"

#include <QLockFile>

namespace jorvex {

/// The database on disk: who may open it, whose records it holds, and what happens when it is damaged. It
/// is used on the store's thread only.
class StoreFile {
public:
    /// `onDiskFull` is called, on the store's thread, whenever the disk is too full to open or write the
    /// database.
    StoreFile(const QString& directory, std::function<void()> onDiskFull);

    /// Never fails: a database that does not open is discarded and made anew, and failing that there is none.
    void open();
    bool isOpen() const { return connection_.has_value(); }

    void use(const QString& owner, const std::function<void(sql::Connection&)>& work);
    /// Deletes every record and hands the database to that owner, or to nobody.
    void wipe(const QString& newOwner);

private:
    void connect();
    void recreate();
    void recoverIfDamaged(const std::function<void()>& step);
    bool isDiskFull() const;

    QString directory_;
    QString path_;
    QLockFile lock_;
    std::optional<sql::Connection> connection_;
    QString owner_;
    std::function<void()> onDiskFull_;
};

} // namespace jorvex
