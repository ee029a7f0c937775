/*
 * Keeps cached files under a byte limit by deleting those unused for longest. The constructor
 * builds the index from the folder; after that, use and put refresh an entry, and put then evicts.
 * The running total must change together with the index, so all later changes to it go through
 * markUsed and remove.
 */
#include "core/services/storage/CacheFolder.h"

#include "core/utils/Files.h"

#include <QDateTime>
#include <QDirIterator>

#include <algorithm>

namespace jorvex {

CacheFolder::CacheFolder(QString path, qint64 byteLimit) : path_(std::move(path)), byteLimit_(byteLimit)
{
    const QDir folder(path_);
    QDirIterator files(path_, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const auto file = files.nextFileInfo();
        const auto lastUseMs = file.lastModified().toMSecsSinceEpoch();
        // Keyed by the path relative to the folder, the form in which callers name a file.
        entries_.insert(folder.relativeFilePath(file.filePath()), {file.size(), lastUseMs});
        totalBytes_ += file.size();
        // A clock that was set back must not make the next use look older than the earlier ones.
        latestUseMs_ = std::max(latestUseMs_, lastUseMs);
    }
}

std::optional<QString> CacheFolder::use(const QString& name, qint64 nowMs)
{
    const QFileInfo file(filePath(name));
    // A missing or empty file counts as a miss, and its index entry goes too.
    if (!file.isFile() || file.size() == 0) {
        remove(name);
        return std::nullopt;
    }
    markUsed(name, file.size(), nowMs);
    return file.filePath();
}

void CacheFolder::put(const QString& name, const QByteArray& bytes, qint64 nowMs)
{
    if (!QDir().mkpath(path_) || !writeDurably(filePath(name), bytes))
        return;
    markUsed(name, bytes.size(), nowMs);
    enforceLimit();
}

void CacheFolder::remove(const QString& name)
{
    // An unknown name yields a default entry of size 0, which leaves the total as it was.
    totalBytes_ -= entries_.take(name).size;
    QFile::remove(filePath(name));
}

void CacheFolder::markUsed(const QString& name, qint64 size, qint64 nowMs)
{
    // Uses within one millisecond keep their order.
    latestUseMs_ = std::max(nowMs, latestUseMs_ + 1);
    // Adds just the difference: replacing 300 bytes with 500 adds 200, and a new name replaces a
    // size of 0.
    totalBytes_ += size - std::exchange(entries_[name], {size, latestUseMs_}).size;
    QFile file(filePath(name));
    // The file has to be open for its time to be set, and ExistingOnly avoids creating one that
    // has vanished.
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        file.setFileTime(QDateTime::fromMSecsSinceEpoch(latestUseMs_), QFile::FileModificationTime);
}

void CacheFolder::enforceLimit()
{
    if (totalBytes_ <= byteLimit_)
        return;
    std::vector<std::pair<qint64, QString>> byLastUse;
    for (const auto& [name, entry] : entries_.asKeyValueRange())
        byLastUse.emplace_back(entry.lastUseMs, name);
    std::ranges::sort(byLastUse);
    // With a limit of 100 and sizes 60, 50 and 20 from oldest to newest, removing the 60 leaves 70
    // and ends the loop. The list holds its own names, since remove alters the index.
    for (auto oldest = byLastUse.begin(); totalBytes_ > byteLimit_; ++oldest)
        remove(oldest->second);
}

} // namespace jorvex
