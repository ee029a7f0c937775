#pragma once

#include <QFileDevice>

#include <optional>

namespace jorvex {

/// Replaces the file in one step by one that holds exactly these bytes, so that nobody ever reads half of
/// it; with permissions, it has those. False when that failed, and then the file is as it was.
bool writeWholeFile(const QString& path, const QByteArray& bytes,
                    std::optional<QFileDevice::Permissions> permissions = std::nullopt);

} // namespace jorvex
