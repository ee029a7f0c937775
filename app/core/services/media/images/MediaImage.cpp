/*
 * Turns a picture reference into encoded bytes and then into a decoded frame. loadMediaImage goes
 * through load, which gets the bytes from mediaImageBytes, decodes them in the background and
 * files the result in the cache that decodedCacheOf picks; recentlyDecoded looks in that same
 * cache and starts no work. Private pictures are read through the disk cache and their session,
 * which is checked again after waits, so that a session which ended meanwhile gives an error and
 * not a picture.
 */
#include "core/services/media/images/MediaImage.h"

#include "core/async/Await.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/images/ImageFileCache.h"
#include "core/services/media/images/PrivateImages.h"
#include "core/services/storage/MediaDiskCache.h"

namespace jorvex {
namespace {

using Kind = MediaReference::Kind;
using PrivateMedia::memoryLimit;

ImageFileCache& fileCacheOf(const MediaImage& image)
{
    return image.isAvatar ? avatarCacheProvider() : publicImageCacheProvider();
}

/// A private picture is kept by its session only, so that it goes with it.
DecodedImages* decodedCacheOf(const MediaImage& image)
{
    if (image.source.kind() == Kind::publicAddress)
        return &fileCacheOf(image).decoded();
    // With `cache` off, or once the session has ended, a private picture has no decoded cache:
    // recentlyDecoded finds nothing and load keeps nothing.
    if (image.source.isPrivate() && image.cache && image.session && image.session->isLive())
        return &image.session->attached<DecodedImages>();
    return nullptr;
}

Task<QByteArray> readFromDisk(MediaDiskCache* cache, QString address)
{
    const auto path = co_await cache->getFile(address);
    try {
        co_return path ? co_await readLocalFile(*path, memoryLimit) : QByteArray();
    } catch (const MediaError&) {
        // A cached file that cannot be read is dropped and reported as empty bytes, which
        // readPrivate treats like a miss, so the picture is downloaded again.
        cache->remove(address);
        co_return QByteArray();
    }
}

Task<QByteArray> readPrivate(MediaDiskCache* cache, MediaImage image)
{
    if (!image.session)
        throw MediaError(MediaError::Kind::session, "No media session");
    image.session->check();
    const auto address = image.source.location();
    auto bytes = image.cache ? co_await readFromDisk(cache, address) : QByteArray();
    // The session may have ended during the disk read, and neither the bytes nor a new download
    // may then go ahead.
    image.session->check();
    if (bytes.isEmpty()) {
        bytes = co_await imageBytes(address, image.session);
        if (image.cache)
            cache->putBytes(address, bytes);
    }
    co_return bytes;
}

/// Bound to the container, because it goes on to use its services.
Task<DecodedImage> load(Container*, MediaImage image, CancelToken cancel)
{
    const auto bytes = co_await mediaImageBytes(image);
    // Checked only once the bytes are there, so a cancelled load has still filled the caches and
    // saves just the decoding.
    if (cancel.isCancelled())
        throw MediaError(MediaError::Kind::cancelled, "Picture no longer wanted");

    const auto picture = co_await inBackground([bytes, bounds = image.bounds] {
        const auto decoder = std::make_shared<ImageDecoder>(bytes, bounds);
        const auto frame = decoder->next();
        // Only an animation keeps its decoder, which has the later frames to give; a still picture
        // lets it go here.
        return DecodedImage{frame.image, decoder->naturalSize(), frame.shownFor,
                            decoder->isAnimated() ? decoder : nullptr};
    });
    // Must come before the removal and the insert below, which would otherwise act for a session
    // that has ended.
    if (image.source.isPrivate())
        image.session->check();
    if (picture.image.isNull()) {
        // Or the broken bytes would be served from the disk for ever.
        if (image.source.isPrivate())
            mediaDiskCacheProvider().remove(image.source.location());
        else if (image.source.isRemote())
            fileCacheOf(image).removeFile(image.source.location());
        throw MediaError(MediaError::Kind::format, "Picture could not be decoded");
    }
    // Entries are keyed by location and bounds, so one picture decoded for two sizes takes two
    // entries.
    if (auto* decoded = decodedCacheOf(image))
        decoded->insert(image.source.location(), image.bounds, picture);
    co_return picture;
}

} // namespace

std::optional<DecodedImage> recentlyDecoded(const MediaImage& image)
{
    const auto* decoded = decodedCacheOf(image);
    return decoded ? decoded->find(image.source.location(), image.bounds) : std::nullopt;
}

Task<DecodedImage> loadMediaImage(MediaImage image, CancelToken cancel)
{
    return load(&appContainer(), std::move(image), std::move(cancel));
}

Task<DecodedImage> repairMediaImage(MediaImage image)
{
    co_await fileCacheOf(image).repair(image.source.location());
    // load never consults the decoded cache, so the repaired file is really decoded.
    co_return co_await loadMediaImage(image);
}

Task<QByteArray> mediaImageBytes(MediaImage image)
{
    const auto& source = image.source;
    switch (source.kind()) {
    case Kind::bytes:
        co_return source.bytes();
    case Kind::localFile:
        co_return co_await readLocalFile(source.location(), memoryLimit);
    case Kind::privateUpload:
        co_return co_await readPrivate(&mediaDiskCacheProvider(), image);
    case Kind::publicAddress:
        co_return co_await readLocalFile(co_await fileCacheOf(image).file(source.location()), memoryLimit);
    case Kind::none:
        break;
    }
    throw MediaError(MediaError::Kind::format, "No picture");
}

} // namespace jorvex
