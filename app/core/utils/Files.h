#pragma once

#include <QFileDevice>

#include <optional>

namespace jorvex {

/// Replaces the file in one step by one that holds exactly these bytes, so that nobody ever reads half of
/// it; with permissions, it has those. False when that failed, and then the file is as it was.
bool writeWholeFile(const QString& path, const QByteArray& bytes,
                    std::optional<QFileDevice::Permissions> permissions = std::nullopt);

/// As writeWholeFile, and returns only once the file and its name are on the disk, where neither a crash
/// nor a power cut takes them. False when any of that failed.
bool writeDurably(const QString& path, const QByteArray& bytes);
/// Removes the file, and returns once its name is gone from the disk as well.
bool removeDurably(const QString& path);

} // namespace jorvex
