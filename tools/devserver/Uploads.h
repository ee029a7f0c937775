#pragma once

#include "tools/devserver/Backend.h"

namespace jorvex::devserver {

/// A path for a new upload, such as "/uploads/images/<random>.png". The folder is "images", "videos",
/// "voices" or "files", each also below "self/", or "avatars"; only the name's extension is kept.
QString newUploadPath(const QString& folder, const QString& fileName);

/// The file behind a path that begins with "/uploads/".
QString uploadFile(const Backend& backend, const QString& path);

/// Keeps the bytes as a new upload and returns its path.
QString storeUpload(Backend& backend, const QString& folder, const QString& fileName,
                    const QByteArray& bytes);

} // namespace jorvex::devserver
