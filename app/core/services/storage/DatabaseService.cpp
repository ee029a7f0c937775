#include "core/services/storage/DatabaseService.h"

#include "core/services/storage/StoreFile.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"

#include <sqlite3.h>

namespace jorvex {

const Provider<DatabaseService> databaseServiceProvider{
    Lifetime::process, [] { return std::make_unique<DatabaseService>(appDataDirectory()); }};

namespace {

constexpr Duration diskFullRepeat = 1min;

} // namespace

DatabaseService::DatabaseService(const QString& directory)
    : file_(std::make_unique<StoreFile>(directory, [this] { noteDiskFull(); }))
{
    worker_.run([this] { file_->open(); });
}

DatabaseService::~DatabaseService()
{
    worker_.finish();
}

Task<bool> DatabaseService::isOpen()
{
    return worker_.run([this] { return file_->isOpen(); });
}

Task<> DatabaseService::clear()
{
    const bool noted = file_->oweWipe();
    auto wiped = worker_.run([this] { file_->wipeOwed(); });
    if (!noted) {
        // Nothing would finish the wipe after a crash, so it is done before the caller goes on.
        logLine("Main") << "The wipe of the store could not be noted on the disk; waiting for it";
        worker_.finish();
    }
    return wiped;
}

Task<> DatabaseService::write(const QString& owner, std::function<void(sql::Connection&)> changes)
{
    return worker_.run([this, owner, changes = std::move(changes)] { use(owner, changes, true); });
}

bool DatabaseService::hasRoom() const
{
    return file_->hasRoom();
}

void DatabaseService::use(const QString& owner, const std::function<void(sql::Connection&)>& work,
                          bool changes)
{
    file_->use(owner, work, changes ? StoreFile::Use::changes : StoreFile::Use::reads);
}

void DatabaseService::noteDiskFull()
{
    QMetaObject::invokeMethod(this, &DatabaseService::tellDiskFull, Qt::QueuedConnection);
}

void DatabaseService::tellDiskFull()
{
    // Every write fails while the disk stays full; the user needs to hear it once in a while, not for each.
    const auto now = Clock::now();
    if (lastToldFull_.isValid() && Duration(lastToldFull_.msecsTo(now)) < diskFullRepeat)
        return;
    lastToldFull_ = now;
    emit diskFull();
}

bool StoreError::isDiskFull() const
{
    return code_ == SQLITE_FULL;
}

Task<> logStoreFailure(Task<> write, const char* component, QString what)
{
    // While the disk stays full each write of a kind fails alike, and one is written for every message that
    // arrives: the log tells it once in a while, not for each. A store's write ends on the UI thread, so
    // only that thread reads and changes what was told.
    static QHash<QString, Duration> lastToldFull;
    const auto kind = component + (' ' + what);
    try {
        co_await write;
    } catch (const StoreError& error) {
        if (error.isDiskFull()) {
            const auto told = lastToldFull.constFind(kind);
            if (told != lastToldFull.cend()) {
                const auto since = Clock::elapsed() - *told;
                if (since >= Duration::zero() && since < diskFullRepeat)
                    co_return;
            }
            lastToldFull.insert(kind, Clock::elapsed());
        }
        logLine(component) << what + ':' << error.what();
        co_return;
    }
    lastToldFull.remove(kind);
}

} // namespace jorvex
