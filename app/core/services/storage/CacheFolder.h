#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace jorvex {

/// One account's folder of cached files, with an index of their sizes and last use. A file's modification
/// time is its last use, so the folder alone rebuilds the index.
class CacheFolder {
public:
    CacheFolder(QString path, qint64 byteLimit);

    const QString& path() const { return path_; }
    qint64 totalBytes() const { return totalBytes_; }

    /// The file's path if it is there and not empty.
    std::optional<QString> use(const QString& name, qint64 nowMs);
    void put(const QString& name, const QByteArray& bytes, qint64 nowMs);
    void remove(const QString& name);

private:
    struct Entry {
        qint64 size = 0;
        qint64 lastUseMs = 0;
    };

    QString filePath(const QString& name) const { return path_ + '/' + name; }
    void markUsed(const QString& name, qint64 size, qint64 nowMs);
    void enforceLimit();

    QString path_;
    qint64 byteLimit_;
    QHash<QString, Entry> entries_;
    qint64 totalBytes_ = 0;
    qint64 latestUseMs_ = 0;
};

} // namespace jorvex
