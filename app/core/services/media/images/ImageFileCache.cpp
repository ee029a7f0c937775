/*
 * Keeps public pictures as files in a folder, one for each address, and fetches them when they are
 * missing or old. file() leads through load() to fetch(), which stores the bytes and then drops
 * the decoded pictures of that address. repair() deletes the file first and then takes the same
 * path, while prefetching feeds a queue into file(). Disk work runs on worker_, with paths and
 * limits copied into each job.
 */
#include "core/services/media/images/ImageFileCache.h"

#include "core/services/media/MediaReference.h"
#include "core/utils/Directories.h"
#include "core/utils/Files.h"

#include <QCryptographicHash>

namespace jorvex {
namespace {

constexpr qint64 staleAfterDays = 30;
constexpr int avatarCapacity = 500;
constexpr int pictureCapacity = 200;
/// Leaves connections free for the pictures that are on screen.
constexpr int parallelPrefetches = 3;

const Provider<PublicImageService> publicImageServiceProvider{
    Lifetime::process, [] { return std::make_unique<PublicImageService>(httpTransportProvider()); }};

std::unique_ptr<ImageFileCache> makeCache(const QString& name, int capacity)
{
    return std::make_unique<ImageFileCache>(appCacheDirectory() + '/' + name, capacity,
                                            publicImageServiceProvider());
}

void store(const QString& path, const QByteArray& bytes, int capacity)
{
    const QDir folder(ensureDirectory(QFileInfo(path).path()));
    if (!writeWholeFile(path, bytes))
        throw MediaError(MediaError::Kind::file, "Media could not be written");

    auto others = folder.entryList(QDir::Files, QDir::Time);
    // The new file is taken out of the list so that it cannot be dropped itself, even when file
    // times are equal.
    others.removeOne(QFileInfo(path).fileName());
    // The list is newest first by time of writing, not of use. With a capacity of 200, 199 others
    // stay beside the new file.
    for (const auto& name : others.mid(capacity - 1))
        QFile::remove(folder.filePath(name));
}

} // namespace

ImageFileCache::ImageFileCache(QString folder, int capacity, PublicImageService& fetcher)
    : folder_(std::move(folder)), capacity_(capacity), fetcher_(fetcher)
{
}

QString ImageFileCache::pathOf(const QString& address) const
{
    // The hash gives a file name of fixed length without special characters, whatever the address
    // contains.
    return folder_ + '/' + QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex();
}

Task<QString> ImageFileCache::file(QString address)
{
    return loads_.run(address, [&] { return load(address); });
}

Task<QString> ImageFileCache::repair(QString address)
{
    return repairs_.run(address, [&] { return fetchAgain(address); });
}

Task<QString> ImageFileCache::load(QString address)
{
    const auto path = pathOf(address);
    const auto storedAt = co_await worker_.run([path] { return QFileInfo(path).lastModified(); });
    // A missing file has an invalid time. The age counts from the last write, so reading a picture
    // does not keep it fresh.
    if (storedAt.isValid() && storedAt.addDays(staleAfterDays) > Clock::now())
        co_return path;
    try {
        co_await fetch(address, {});
    } catch (const MediaError& error) {
        // Offline, a stale picture is better than none.
        if (!storedAt.isValid() || error.kind() != MediaError::Kind::transfer)
            throw;
    }
    co_return path;
}

Task<QString> ImageFileCache::fetchAgain(QString address)
{
    // Once the file is gone, a failed repair leaves nothing, and the next load() fetches again.
    co_await removeFile(address);
    co_return co_await fetch(address, {{"cache-control", "no-cache"}});
}

Task<QString> ImageFileCache::fetch(QString address, MediaHeaders headers)
{
    const auto bytes = co_await fetcher_.get(address, headers);
    const auto path = pathOf(address);
    co_await worker_.run([path, bytes, capacity = capacity_] { store(path, bytes, capacity); });
    // Comes after the write, so that pictures decoded from the old bytes while the fetch ran are
    // dropped as well.
    decoded_.remove(address);
    co_return path;
}

void ImageFileCache::prefetchUrls(const QStringList& references)
{
    QStringList addresses;
    for (const auto& text : references) {
        if (const auto reference = MediaReference::remote(text);
            reference.kind() == MediaReference::Kind::publicAddress)
            addresses.append(reference.location());
    }
    addresses.removeDuplicates();
    // Any more would only push the first ones out again.
    toPrefetch_ = (toPrefetch_ + addresses).mid(0, capacity_);
    // The loop relies on each call raising prefetchers_ and taking an address before it first
    // waits.
    while (prefetchers_ < parallelPrefetches && !toPrefetch_.isEmpty())
        prefetchQueued();
}

Task<> ImageFileCache::prefetchQueued()
{
    ++prefetchers_;
    // The queue is looked at again after each wait, so running prefetchers also pick up addresses
    // added meanwhile.
    while (!toPrefetch_.isEmpty()) {
        try {
            co_await file(toPrefetch_.takeFirst());
        } catch (const MediaError&) {
            // The view that shows the picture tries again.
        }
    }
    --prefetchers_;
}

Task<> ImageFileCache::removeFile(const QString& address)
{
    decoded_.remove(address);
    // The path is worked out before the job starts, so the job does not depend on the caller's
    // string.
    return worker_.run([path = pathOf(address)] { QFile::remove(path); });
}

Task<qint64> ImageFileCache::totalSize()
{
    return worker_.run([folder = folder_] {
        qint64 total = 0;
        // A folder that does not exist lists no files, and the total is 0.
        for (const auto& file : QDir(folder).entryInfoList(QDir::Files))
            total += file.size();
        return total;
    });
}

Task<> ImageFileCache::clear()
{
    decoded_.clear();
    // The folder itself goes too; store() creates it again at the next write.
    return worker_.run([folder = folder_] { QDir(folder).removeRecursively(); });
}

// Avatars have a folder and a limit of their own, so they and other pictures do not push each
// other out.
const Provider<ImageFileCache> avatarCacheProvider{Lifetime::process,
                                                   [] { return makeCache("avatarCache", avatarCapacity); }};
const Provider<ImageFileCache> publicImageCacheProvider{
    Lifetime::process, [] { return makeCache("imageCache", pictureCapacity); }};

} // namespace jorvex
