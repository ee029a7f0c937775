#pragma once

#include "core/services/storage/Sql.h"

#include <QLockFile>

namespace jorvex {

/// The database on disk: who may open it, whose records it holds, and what happens when it is damaged. It
/// is used on the store's thread only.
class StoreFile {
public:
    explicit StoreFile(const QString& directory);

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

    QString path_;
    QLockFile lock_;
    std::optional<sql::Connection> connection_;
    QString owner_;
};

} // namespace jorvex
