#pragma once

#include <QString>

namespace jorvex {

/// Nothing when there is no such file. Throws SecretStoreError when there is one that cannot be read.
std::optional<QByteArray> readOwnerOnlyFile(const QString& path);
/// Replaces the file in one step by one that only its owner may read, and keeps room for shrinking it beside
/// it (see keepRoomFor). Throws SecretStoreError.
void writeOwnerOnlyFile(const QString& path, const QByteArray& bytes);
/// The same for what is left of the file once entries are taken out, which a full disk does not keep from the
/// disk: where there is no room for both, it is written in the room kept beside the file (see
/// writeDurablyInItsRoom).
void shrinkOwnerOnlyFile(const QString& path, const QByteArray& bytes);
/// Keeps that room beside a file written earlier, and drops what a shrinking cut short left.
void keepRoomForOwnerOnlyFile(const QString& path);

} // namespace jorvex
