#pragma once

#include "core/services/media/images/DecodedImages.h"
#include "core/services/media/images/PublicImageService.h"
#include "core/services/storage/SerialWorker.h"
#include "core/state/Container.h"

namespace jorvex {

/// Public pictures on disk by address. An entry is fetched again after 30 days, and the oldest go when
/// there are too many. Downloads of one address are shared, and fail with a MediaError.
class ImageFileCache : public QObject {
public:
    ImageFileCache(QString folder, int capacity, PublicImageService& fetcher);

    /// The path of the cached file, which is downloaded when it is missing.
    Task<QString> file(QString address);
    /// Drops the entry and downloads it past every cache on the way.
    Task<QString> repair(QString address);
    /// Fills the cache in the background; the addresses are as the server sent them.
    void prefetchUrls(const QStringList& references);
    Task<> removeFile(const QString& address);

    Task<qint64> totalSize();
    Task<> clear();

    DecodedImages& decoded() { return decoded_; }

private:
    QString pathOf(const QString& address) const;
    Task<QString> load(QString address);
    Task<QString> fetchAgain(QString address);
    Task<QString> fetch(QString address, MediaHeaders headers);
    Task<> prefetchQueued();

    const QString folder_;
    const int capacity_;
    PublicImageService& fetcher_;
    DecodedImages decoded_;
    KeyedSingleFlight<QString, QString> loads_;
    KeyedSingleFlight<QString, QString> repairs_;
    QStringList toPrefetch_;
    int prefetchers_ = 0;
    SerialWorker worker_;
};

/// The avatars, 500 at most.
extern const Provider<ImageFileCache> avatarCacheProvider;
/// Every other public picture.
extern const Provider<ImageFileCache> publicImageCacheProvider;

} // namespace jorvex
