#include "core/services/storage/DatabaseService.h"

#include "core/services/storage/StoreFile.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"

#include <QDir>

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
    // Where another process holds the store, a sign-out there notes its wipe in this folder.
    QDir().mkpath(directory);
    folder_.addPath(directory);
    connect(&folder_, &QFileSystemWatcher::directoryChanged, this, &DatabaseService::checkWipeAskedElsewhere);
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
    oweWipe({});
    return wipeNoted();
}

void DatabaseService::oweWipe(const QString& account)
{
    if (!file_->oweWipe(account))
        ++unnoted_;
}

Task<> DatabaseService::wipeNoted()
{
    auto wiped = worker_.run([this] { file_->wipeOwed(); });
    if (unnoted_ > 0) {
        --unnoted_;
        // Nothing would finish the wipe after a crash, so it is done before the caller goes on.
        logLine("Main") << "The wipe of the store could not be noted on the disk; waiting for it";
        worker_.finish();
    }
    return wiped;
}

void DatabaseService::withdrawWipe()
{
    // A note that did not reach the disk keeps the next wipe waited for, which errs on the safe side.
    worker_.run([this] { file_->withdrawWipe(); });
}

Task<> DatabaseService::checkWipeAskedElsewhere()
{
    if (std::exchange(checkingFolder_, true)) {
        checkAgain_ = true;
        co_return;
    }
    QString owner;
    do {
        checkAgain_ = false;
        owner = co_await worker_.run([this] { return file_->ownerOfWipeAskedElsewhere(); });
    } while (owner.isEmpty() && checkAgain_);
    checkingFolder_ = false;
    if (!owner.isEmpty())
        emit wipeAskedElsewhere(owner);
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
