#include "core/services/storage/DatabaseService.h"

#include "core/services/storage/StoreFile.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"

namespace jorvex {

const Provider<DatabaseService> databaseServiceProvider{
    Lifetime::process, [] { return std::make_unique<DatabaseService>(appDataDirectory()); }};

DatabaseService::DatabaseService(const QString& directory) : file_(std::make_unique<StoreFile>(directory))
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
    return worker_.run([this] { file_->wipe({}); });
}

void DatabaseService::use(const QString& owner, const std::function<void(sql::Connection&)>& work)
{
    file_->use(owner, work);
}

Task<> logStoreFailure(Task<> write, const char* component, QString what)
{
    try {
        co_await write;
    } catch (const StoreError& error) {
        logLine(component) << what + ':' << error.what();
    }
}

} // namespace jorvex
