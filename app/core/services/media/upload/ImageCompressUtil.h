#pragma once

#include "core/async/Task.h"

namespace jorvex::ImageCompressUtil {

/// The path of a smaller JPEG copy in the temporary folder, for a still picture of 1 MiB or more. It never
/// fails: in every other case it yields the given path.
Task<QString> compressImage(QString path);

/// Writes a new file "<kind>_<milliseconds>.jpg" in the temporary folder and yields its path; fails with a
/// MediaError.
Task<QString> saveTemporaryPicture(const QString& kind, const QByteArray& bytes);

} // namespace jorvex::ImageCompressUtil
