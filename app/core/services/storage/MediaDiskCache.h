#pragma once

#include "core/services/storage/SerialWorker.h"
#include "core/state/Container.h"

namespace jorvex {

class CacheFolder;

/// Downloaded media on disk by address, in one folder per account; beyond the limit the least recently used
/// files go. Operations act for the account that is signed in when they are called, run off the UI thread in
/// the order of the calls, and never fail: a failure is a miss.
class MediaDiskCache : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 defaultByteLimit = qint64(1) << 30;

    MediaDiskCache(const Container& container, QString root, qint64 byteLimit = defaultByteLimit);
    ~MediaDiskCache() override;

    /// The path of the cached file, which now counts as just used.
    Task<std::optional<QString>> getFile(const QString& address);
    Task<> putBytes(const QString& address, const QByteArray& bytes);
    Task<> remove(const QString& address) { return removeSources({address}); }
    Task<> removeSources(const QStringList& addresses);

    /// The bytes held for all accounts.
    Task<qint64> totalSize();
    /// Deletes the files of all accounts.
    Task<> clearAll();
    /// The bytes held for the signed-in account; 0 while nobody is.
    Task<qint64> accountSize();
    /// Deletes the signed-in account's files and leaves those of the others.
    Task<> clearAccount();

signals:
    /// The files are gone; whoever keeps decoded pictures drops them too.
    void cleared();

private:
    QString accountFolder() const;
    CacheFolder& indexed(const QString& folder);

    const Container& container_;
    const QString root_;
    const qint64 byteLimit_;
    /// The folder used last; only the worker touches it.
    std::unique_ptr<CacheFolder> folder_;
    SerialWorker worker_;
};

extern const Provider<MediaDiskCache> mediaDiskCacheProvider;

} // namespace jorvex
