#pragma once

#include <QString>

namespace jorvex {

/// What the app's data folder holds, by kind, and what the signed-in account's cache holds.
struct StorageUsage {
    qint64 images = 0;
    qint64 videos = 0;
    qint64 other = 0;
    qint64 cache = 0;

    qint64 stored() const { return images + videos + other; }
    qint64 used() const { return stored() + cache; }

    bool operator==(const StorageUsage&) const = default;
};

/// Adds up the files below the folder by their kind, as their names end. Links are not followed, a file
/// that cannot be read is skipped and a folder that cannot be read counts nothing; it never fails. Slow:
/// call it off the UI thread.
StorageUsage measureFolder(const QString& folder);

/// A size as the storage page shows it: whole bytes, then one decimal up to a gigabyte, then two.
QString storageSizeText(qint64 bytes);

} // namespace jorvex
