/*
 * Walks a folder tree, sorts the size of each readable file by name ending into pictures, films or
 * the rest, and words byte counts for display. The cache figure is not measured here and stays
 * zero.
 */
#include "features/settings/preferences/StorageUsage.h"

#include "shared/attachments/AttachmentService.h"

#include <QDirIterator>
#include <QFileInfo>

namespace jorvex {

StorageUsage measureFolder(const QString& folder)
{
    static const QStringList pictures{".jpg", ".jpeg", ".png", ".gif", ".webp"};
    static const QStringList films{".mp4", ".mov", ".avi", ".mkv"};
    const auto endsWithAny = [](const QString& path, const QStringList& endings) {
        return std::ranges::any_of(endings, [&](const QString& ending) { return path.endsWith(ending); });
    };
    StorageUsage usage;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (!file.isReadable())
            continue;
        // The endings are lower case and compared exactly, so without this "IMG.JPG" would count
        // as other.
        const auto path = file.filePath().toLower();
        auto& kind = endsWithAny(path, pictures) ? usage.images
                     : endsWithAny(path, films)  ? usage.videos
                                                 : usage.other;
        kind += file.size();
    }
    return usage;
}

QString storageSizeText(qint64 bytes)
{
    constexpr qint64 gigabyte = qint64(1) << 30;
    // 1610612736 bytes is 1.5 times 2^30 and gives "1.50 GB"; one byte below 2^30 still goes to
    // formatFileSize.
    if (bytes >= gigabyte)
        return QString::number(double(bytes) / double(gigabyte), 'f', 2) + " GB";
    return formatFileSize(bytes);
}

} // namespace jorvex
