/*
 * Keeps media files on disk under names derived from their addresses, in a folder derived from the
 * signed-in account. Each operation on an account works out its folder on the calling thread, then
 * hands the disk work to one serial worker. That worker alone touches the index of the folder used
 * last, so the index needs no lock. Clearing deletes the files and drops the index in one job,
 * then emits the signal.
 */
#include "core/services/storage/MediaDiskCache.h"

#include "core/network/ApiConfig.h"
#include "core/services/storage/CacheFolder.h"
#include "core/utils/Directories.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

namespace jorvex {
namespace {

QString digestOf(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString extensionOf(const QString& address)
{
    // The path leaves out the query, so "/a/Photo.JPG?w=80" gives ".jpg". A dot right after a
    // slash does not count: "/a/.png" has no extension.
    static const QRegularExpression extension(R"([^/](\.[a-z0-9]{1,8})\z)");
    return extension.match(QUrl(address).path(QUrl::FullyEncoded).toLower()).captured(1);
}

/// Empty for what is never cached: anything but a web address or a path on the service.
QString fileNameOf(const QString& address)
{
    const auto trimmed = address.trimmed();
    const QUrl url(trimmed);
    const bool cacheable = url.scheme() == "http" || url.scheme() == "https" || trimmed.startsWith('/');
    if (!url.isValid() || !cacheable)
        return {};
    const auto canonical = ApiConfig::getMediaUrl(trimmed);
    // The digest is taken of the resolved address, not of the text passed in, so spellings that
    // resolve alike share one file.
    return canonical.isEmpty() ? QString() : digestOf(canonical) + extensionOf(canonical);
}

} // namespace

const Provider<MediaDiskCache> mediaDiskCacheProvider{
    Lifetime::process,
    [] { return std::make_unique<MediaDiskCache>(appContainer(), appCacheDirectory() + "/media-cache-v1"); }};

MediaDiskCache::MediaDiskCache(const Container& container, QString root, qint64 byteLimit)
    : container_(container), root_(std::move(root)), byteLimit_(byteLimit)
{
}

MediaDiskCache::~MediaDiskCache()
{
    // Queued jobs capture this and use the members, so they must end before those are destroyed.
    worker_.finish();
}

Task<std::optional<QString>> MediaDiskCache::getFile(const QString& address)
{
    const auto folder = accountFolder();
    const auto name = fileNameOf(address);
    if (folder.isEmpty() || name.isEmpty())
        return readyTask(std::optional<QString>());
    // Folder and time are fixed at the call: a job that waits while the account changes still acts
    // for the earlier one.
    return worker_.run([=, this, now = Clock::nowMs()] { return indexed(folder).use(name, now); });
}

Task<> MediaDiskCache::putBytes(const QString& address, const QByteArray& bytes)
{
    const auto folder = accountFolder();
    const auto name = fileNameOf(address);
    // A file larger than the whole limit is not stored; one of exactly the limit is.
    if (folder.isEmpty() || name.isEmpty() || bytes.isEmpty() || bytes.size() > byteLimit_)
        return readyTask();
    return worker_.run([=, this, now = Clock::nowMs()] { indexed(folder).put(name, bytes, now); });
}

Task<> MediaDiskCache::removeSources(const QStringList& addresses)
{
    const auto folder = accountFolder();
    QStringList names;
    for (const auto& address : addresses)
        names.append(fileNameOf(address));
    // Addresses that are never cached gave empty names, which must not reach the folder as files
    // to remove.
    names.removeAll(QString());
    if (folder.isEmpty() || names.isEmpty())
        return readyTask();
    return worker_.run([=, this] {
        for (const auto& name : names)
            indexed(folder).remove(name);
    });
}

Task<qint64> MediaDiskCache::totalSize()
{
    return worker_.run([this] { return CacheFolder(root_, byteLimit_).totalBytes(); });
}

Task<> MediaDiskCache::clearAll()
{
    co_await worker_.run([this] {
        QDir(root_).removeRecursively();
        // The index would still describe the deleted files; the next use builds a new one.
        folder_.reset();
    });
    emit cleared();
}

Task<qint64> MediaDiskCache::accountSize()
{
    const auto folder = accountFolder();
    if (folder.isEmpty())
        return readyTask(qint64(0));
    return worker_.run([=, this] { return indexed(folder).totalBytes(); });
}

Task<> MediaDiskCache::clearAccount()
{
    const auto folder = accountFolder();
    if (folder.isEmpty())
        co_return;
    co_await worker_.run([=, this] {
        QDir(folder).removeRecursively();
        // Another account's index still matches its files, so it stays.
        if (folder_ && folder_->path() == folder)
            folder_.reset();
    });
    emit cleared();
}

QString MediaDiskCache::accountFolder() const
{
    const auto account = container_.accountId().trimmed();
    return account.isEmpty() ? QString() : root_ + '/' + digestOf(account);
}

CacheFolder& MediaDiskCache::indexed(const QString& folder)
{
    // Only one index is kept, so switching folders destroys the previous one. The returned
    // reference holds only until then or until a clear, and must not outlive the job.
    if (!folder_ || folder_->path() != folder)
        folder_ = std::make_unique<CacheFolder>(folder, byteLimit_);
    return *folder_;
}

} // namespace jorvex
