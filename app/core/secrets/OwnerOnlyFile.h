#pragma once

#include <QString>

namespace jorvex {

/// Nothing when there is no such file. Throws SecretStoreError when there is one that cannot be read.
std::optional<QByteArray> readOwnerOnlyFile(const QString& path);
/// Replaces the file in one step by one that only its owner may read. Throws SecretStoreError.
void writeOwnerOnlyFile(const QString& path, const QByteArray& bytes);
/// The same for what is left of the file once entries are taken out, which a full disk does not keep from the
/// disk: the file goes first where there is no room for both (see writeDurablyInItsRoom).
void shrinkOwnerOnlyFile(const QString& path, const QByteArray& bytes);

} // namespace jorvex
